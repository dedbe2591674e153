/*
 * Exercises paying rewards into a player's wallet and the reward data behind it. The wallet tests
 * run a real service over a real profile and container, then read the balance back and count
 * wallet events, so both the credit and its notification are checked. The provider test needs no
 * world. The asset test writes its own JSON files to a temporary folder, loads them through the
 * resource system and deletes them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lifetime.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Reward/GameRewardService.h"
#include "game/Reward/LevelRewardProvider.h"
#include "game/Reward/RewardConfig.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using namespace Reward;

namespace {
// The profile is built from the container and the service from the profile, so the declaration
// order must stay. The lifetime comes last and is therefore destroyed first, before the counter
// its handler increments.
struct RewardFixture : ::testing::Test {
    engine::testing::HeadlessWorld world;
    DataContainer container;
    UserProfile profile{container};
    GameRewardService service{profile};
    int walletEvents = 0;
    engine::Lifetime listening;
    RewardFixture() {
        profile.OnWalletUpdate.Subscribe(listening.Token(), [this] { ++walletEvents; });
    }
};
}  // namespace

TEST_F(RewardFixture, CoinsAreCreditedUnderTheirWalletId) {
    service.GiveReward(GameResourceType::Coins, 50);
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 50);
    EXPECT_EQ(walletEvents, 1);
}

TEST_F(RewardFixture, AChargeBeyondTheWalletIsRefusedSilently) {
    service.GiveReward(GameResourceType::Coins, 5);
    // The credit of 5 raised an event of its own; from zero, the counter shows the refused charge
    // only.
    walletEvents = 0;
    service.GiveReward(GameResourceType::Coins, -10);
    EXPECT_EQ(profile.GetCurrencyCount("Coins"), 5);
    EXPECT_EQ(walletEvents, 0);
}

TEST_F(RewardFixture, ResourceWithoutAWalletIdFailsAndCreditsNothing) {
    try {
        // The cast makes a value without a wallet id; its number, 7, ends up in the message.
        service.GiveReward(static_cast<GameResourceType>(7), 10);
        FAIL() << "expected a failure";
    } catch (const RewardException& e) {
        EXPECT_STREQ(e.what(), "Please, add string resource description for : 7");
    }
    EXPECT_EQ(walletEvents, 0);
    EXPECT_FALSE(profile.HasItem("7"));
}

TEST(LevelRewardProvider, HoldsTheRewardSetForTheLevel) {
    LevelRewardProvider provider;
    EXPECT_EQ(provider.Reward(), nullptr);
    auto config = std::make_shared<RewardConfig>();
    provider.SetReward(config);
    EXPECT_EQ(provider.Reward(), config);
}

TEST(RewardConfig, LoadsFromAConfigurationAsset) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    const auto assets =
        std::filesystem::temp_directory_path() / ("lanternfall-reward-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "configs" / "rewards");
    std::filesystem::create_directories(assets / "resources" / "prefabs");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the world reads them.
    std::ofstream(assets / "configs" / "rewards" / "Level1.json") << R"({
      // what the first level pays
      "type": "RewardConfig",
      "fields": { "resourceType": "Coins", "amount": 50, "icon": "sprites/coin.png",
                  "flyResourcePrefab": "prefabs/FlyCoin" } })";
    std::ofstream(assets / "configs" / "rewards" / "Defaults.json") << R"({ "type": "RewardConfig" })";
    std::ofstream(assets / "configs" / "rewards" / "Bad.json")
        << R"({ "type": "RewardConfig", "fields": { "resourceType": "Gems" } })";
    std::ofstream(assets / "resources" / "prefabs" / "FlyCoin.json") << R"({ "components": [] })";
    {
        // The world ends with this block, before the folder it reads from is removed.
        engine::EngineSettings settings;
        settings.assetsPath = assets;
        engine::testing::HeadlessWorld world(settings);
        auto reward = engine::Resources::LoadConfig<RewardConfig>("rewards/Level1");
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->resourceType, GameResourceType::Coins);
        EXPECT_EQ(reward->amount, 50);
        EXPECT_EQ(reward->icon, "sprites/coin.png");
        EXPECT_EQ(reward->flyResourcePrefab.path(), "prefabs/FlyCoin");
        EXPECT_NE(reward->flyResourcePrefab.Get(), nullptr);

        auto defaults = engine::Resources::LoadConfig<RewardConfig>("rewards/Defaults");
        ASSERT_NE(defaults, nullptr);
        EXPECT_EQ(defaults->amount, 0);
        EXPECT_TRUE(defaults->flyResourcePrefab.empty());
        EXPECT_THROW(engine::Resources::LoadConfig("rewards/Bad"), engine::AssetError);
    }
    std::filesystem::remove_all(assets);
}
