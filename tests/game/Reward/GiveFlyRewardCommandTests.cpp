// The flying reward between two plain scene transforms: the real reward service and
// profile, the real coin template, the manual clock.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "engine/core/SourceTree.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Reward/Commands/GiveFlyRewardCommand.h"
#include "game/Reward/GameRewardService.h"
#include "game/Reward/RewardConfig.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using Reward::Commands::GiveFlyRewardCommand;

namespace {

engine::EngineSettings WithAssets() {
    engine::EngineSettings settings;
    settings.assetsPath = engine::SourceAssetsDir();
    return settings;
}

// World, container, profile, service and command are declared in the order they are built from one
// another. Start sits at the origin and the wallet at 300, 800, so burst offsets and landing
// points can be checked as plain coordinates.
struct FlyFixture : ::testing::Test {
    engine::testing::HeadlessWorld world{WithAssets()};
    DataContainer container;
    UserProfile profile{container};
    Reward::GameRewardService rewards{profile};
    GiveFlyRewardCommand command{rewards};
    engine::Transform* start = nullptr;
    engine::Transform* target = nullptr;
    // The coin balance at each wallet event: its size gives the number of payments and its values
    // their running sum.
    std::vector<int> walletAtEachEvent;
    engine::Lifetime listening;  // ends before the world: the test's handlers too

    void SetUp() override {
        world.LoadScene("fly", [this](engine::Scene& scene) {
            start = &scene.CreateGameObject("Start").transform();
            start->SetPosition({0, 0, 0});
            target = &scene.CreateGameObject("Wallet").transform();
            target->SetPosition({300, 800, 0});
        });
        profile.OnWalletUpdate.Subscribe(
            listening.Token(), [this] { walletAtEachEvent.push_back(profile.GetCurrencyCount("Coins")); });
    }

    Reward::RewardConfig Config(int32_t amount) {
        Reward::RewardConfig config;
        config.amount = amount;
        config.flyResourcePrefab = engine::PrefabRef<>("prefabs/ui/FlyCoin");
        return config;
    }
    // Looks at root objects only, which is enough while start itself is a root, because the coins
    // are made beside it. A destroyed item may still be listed until the engine removes it, so a
    // requested destroy already counts as gone.
    int ItemsInScene() {
        int count = 0;
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name().starts_with("FlyCoin") && !root->IsDestroyRequested()) ++count;
        return count;
    }
};

// The share is the amount divided by ten in whole numbers, so 25 pays 2 per item, 20 in total, and
// the 5 left over are not paid.
struct FlyCase {
    const char* name;
    int32_t amount;
    int32_t share;  // credited by each of the ten items
};
void PrintTo(const FlyCase& c, std::ostream* os) {
    *os << c.name;
}

class FlyShares : public FlyFixture, public ::testing::WithParamInterface<FlyCase> {};

}  // namespace

TEST_P(FlyShares, TenItemsLandAndEachCreditsItsWholeShare) {
    const FlyCase& c = GetParam();
    const Reward::RewardConfig config = Config(c.amount);
    engine::Task<> flight = command.Execute(config, *start, *target);
    world.Step();
    EXPECT_EQ(ItemsInScene(), GiveFlyRewardCommand::CountFlyItems);
    EXPECT_TRUE(walletAtEachEvent.empty()) << "nothing is paid during the burst";

    // Three seconds outlast the slowest flight: 0.3 s of burst and wait, under 1 s of launches and
    // 0.2 s in the air.
    world.StepSeconds(3);
    ASSERT_TRUE(flight.IsSucceeded());
    std::vector<int> expected;
    // The balance climbs by one share per arrival: 25 coins give 2, 4 and so on up to 20, and 7
    // coins give ten zeros, since an empty share still raises its event.
    for (int i = 1; i <= GiveFlyRewardCommand::CountFlyItems; ++i) expected.push_back(c.share * i);
    EXPECT_EQ(walletAtEachEvent, expected);
    EXPECT_EQ(ItemsInScene(), 0) << "the tenth arrival releases every item";
}

INSTANTIATE_TEST_SUITE_P(Amounts, FlyShares,
                         ::testing::Values(FlyCase{"Hundred", 100, 10}, FlyCase{"BelowTen", 7, 0},
                                           FlyCase{"RemainderDropped", 25, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FlyFixture, ItemsBurstAroundTheStartThenFlyToTheTarget) {
    const Reward::RewardConfig config = Config(100);
    engine::Task<> flight = command.Execute(config, *start, *target);
    world.StepSeconds(0.25);  // the burst is over, the launches have not begun
    std::vector<engine::GameObject*> items;
    for (const auto& root : world.activeScene().rootObjects())
        if (root->name().starts_with("FlyCoin")) items.push_back(root.get());
    ASSERT_EQ(items.size(), 10u);
    for (engine::GameObject* item : items) {
        EXPECT_TRUE(item->activeSelf());
        const engine::Vector3 p = item->transform().position();
        // Start is at the origin, so the position is itself the burst offset, at most 100 on each
        // axis.
        EXPECT_LE(std::abs(p.x), 100.0f);
        EXPECT_LE(std::abs(p.y), 100.0f);
    }
    // Landed items hide until the last one lands; each of them is on the target.
    bool checked = false;
    // Declared after the items and the flag its handler refers to, so the subscription ends before
    // they go.
    engine::Lifetime landing;
    profile.OnWalletUpdate.Subscribe(landing.Token(), [&] {
        for (engine::GameObject* item : items) {
            // An active item is still in flight, and one with its destroy requested is already
            // released; the check is for those that landed and wait hidden.
            if (item->activeSelf() || item->IsDestroyRequested()) continue;
            EXPECT_NEAR(item->transform().position().x, 300, 1e-3f);
            EXPECT_NEAR(item->transform().position().y, 800, 1e-3f);
            checked = true;
        }
    });
    world.StepSeconds(3);
    // Without this the test would also pass if no landed item was ever seen.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(flight.IsSucceeded());
}

// The burst and the wait after it take 0.3 s, each flight 0.2 s, and the launches follow
// each other 10 to 99 ms apart, so the arrivals do too.
TEST_F(FlyFixture, ItemsLandFromHalfASecondOnLessThanATenthOfASecondApart) {
    constexpr double kFrame = engine::testing::HeadlessWorld::kFrame;
    double now = 0;
    std::vector<double> landedAt;
    profile.OnWalletUpdate.Subscribe(listening.Token(), [&] { landedAt.push_back(now); });
    const Reward::RewardConfig config = Config(100);
    engine::Task<> flight = command.Execute(config, *start, *target);
    // The clock moves on after the step, so a landing is stamped with the start of its frame; that
    // is why the checks below allow a frame or two.
    for (; now < 2.5; now += kFrame) world.Step();
    ASSERT_EQ(landedAt.size(), 10u);
    EXPECT_NEAR(landedAt[0], 0.5, 2 * kFrame);
    for (size_t i = 1; i < landedAt.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(landedAt[i], landedAt[i - 1]);
        // Landings are seen only on frames, which can stretch a gap of 99 ms by up to one frame.
        EXPECT_LE(landedAt[i] - landedAt[i - 1], 0.099 + kFrame + 1e-6);
    }
    // Ten launches have nine gaps of at least 10 ms, so the first and last are at least 0.09 s
    // apart.
    EXPECT_GT(landedAt.back() - landedAt.front(), 9 * 0.01 - 1e-6) << "launched apart";
    EXPECT_TRUE(flight.IsSucceeded());
}

TEST_F(FlyFixture, ASecondFlightStartedDuringTheFirstStillPaysEveryShare) {
    const Reward::RewardConfig config = Config(100);
    engine::Task<> first = command.Execute(config, *start, *target);
    world.StepSeconds(0.5);  // the first flight's items are launching
    engine::Task<> second = command.Execute(config, *start, *target);
    world.StepSeconds(3);
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(second.IsSucceeded());
    // Two flights of ten shares of 10 make 200 coins in 20 events. A flight that mixed up its
    // arrivals with the other's would miss one of these totals.
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 200);
    EXPECT_EQ(walletAtEachEvent.size(), 20u);
    EXPECT_EQ(ItemsInScene(), 0);
}

TEST_F(FlyFixture, OnACanvasTheCoinsFlyBesideStartToTheTargetOnTheScreen) {
    engine::ui::RectTransform* startRect = nullptr;
    engine::ui::RectTransform* walletRect = nullptr;
    world.LoadScene("screen", [&](engine::Scene& scene) {
        auto& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::ui::RectTransformOf(canvas);
        auto& from = canvas.CreateChild("RewardIcon");
        startRect = &engine::ui::RectTransformOf(from);
        startRect->anchoredPosition = {-50, -100};
        auto& wallet = canvas.CreateChild("Wallet");
        walletRect = &engine::ui::RectTransformOf(wallet);
        // Both anchors in the same corner make the wallet's place depend on the canvas size, so
        // its screen position is known only after layout.
        walletRect->anchorMin = walletRect->anchorMax = {1, 1};
        walletRect->anchoredPosition = {-120, -80};
    });
    world.Step();  // laid out
    const engine::Vector2 startOnScreen = startRect->screenPosition();
    const Reward::RewardConfig config = Config(100);
    engine::Task<> flight = command.Execute(config, startRect->transform(), walletRect->transform());
    world.Step();
    std::vector<engine::ui::RectTransform*> coins;
    // Start is no root here, so the coins are looked for among its siblings rather than with
    // ItemsInScene.
    for (const auto& child : startRect->gameObject().parent()->children())
        if (child->name().starts_with("FlyCoin")) coins.push_back(&engine::ui::RectTransformOf(*child));
    ASSERT_EQ(coins.size(), 10u) << "the coins are made beside start, on its canvas";
    world.StepSeconds(0.25);
    // Offsets of up to 100 on both axes reach about 141 along the diagonal, which the limit of 150
    // covers.
    for (auto* coin : coins) EXPECT_LE(glm::length(coin->screenPosition() - startOnScreen), 100 * 1.5f);

    // A landed coin hides at once, so its place is read from its layout fields: start and
    // the coins share a parent, anchors and scale, so on the wallet means this offset.
    const engine::Vector2 onWallet =
        startRect->anchoredPosition + (walletRect->screenPosition() - startOnScreen);
    int landedOnTarget = 0;
    engine::Lifetime landing;
    profile.OnWalletUpdate.Subscribe(landing.Token(), [&] {
        for (auto* coin : coins)
            if (!coin->gameObject().activeSelf() && !coin->gameObject().IsDestroyRequested()) {
                EXPECT_LT(glm::length(coin->anchoredPosition - onWallet), 0.5f);
                ++landedOnTarget;
            }
    });
    world.StepSeconds(3);
    EXPECT_TRUE(flight.IsSucceeded());
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 100);
    // Proves that the handler compared at least one landed coin.
    EXPECT_GT(landedOnTarget, 0);
}

TEST_F(FlyFixture, ARewardWithoutAnItemToFlyIsStillPaidInItsShares) {
    Reward::RewardConfig config = Config(100);
    config.flyResourcePrefab = engine::PrefabRef<>();
    engine::Task<> flight = command.Execute(config, *start, *target);
    // No frame is stepped: with nothing to fly, all ten shares of 10 are paid before Execute
    // returns.
    EXPECT_TRUE(flight.IsSucceeded());
    EXPECT_EQ(walletAtEachEvent.size(), 10u);
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 100);
}
