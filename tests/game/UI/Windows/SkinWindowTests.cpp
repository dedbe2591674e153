// The skins window of the real game, reached by tapping the HUD's skins button, and the
// skin it sells worn by the selected hero: after a restart, in the next level, and moving
// with the selection.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSkinView.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Skins/HeroSkinService.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Game/Buttons/SkinsButton.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/SkinWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/support/PressKey.h"

using Game::Characters::HeroRoot;
using Game::Characters::HeroSkinView;
using Game::Skins::HeroSkinService;
using UI::Windows::SkinOffer;
using UI::Windows::SkinWindow;

namespace {

// Drives the booted game by clicks and keys, then checks the shop rows, the wallet, the owned
// skins and the look of the hero. Skins boots the world and reaches into two containers: windows
// and level heroes come from the game's, skins and profile from the app's. The window tests open
// the shop through the HUD button and tap rows by skin id. Results are read from the scene objects
// as well as from the service, so a purchase that is recorded but not shown still fails. The
// restart test boots twice on one data folder, so the second boot continues from the first one's
// save.
struct Skins {
    flowtest::FlowWorld flow;
    explicit Skins(const std::filesystem::path& dataDir = {}) : flow(dataDir) { flow.Boot(); }

    com::velmoor::windows::Runtime::Windows::WindowService& windows() {
        return flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>();
    }
    HeroSkinService& service() { return flow.app().Resolve<HeroSkinService>(); }
    com::velmoor::userprofile::UserProfile& profile() {
        return flow.app().Resolve<com::velmoor::userprofile::UserProfile>();
    }
    int coins() { return profile().GetCurrencyCount("Coins"); }
    Game::Characters::LevelHeroes& heroes() { return flow.game().Resolve<Game::Characters::LevelHeroes>(); }

    // Looks for the button inside the top window, so it has to be called while the GameWindow is
    // on top; once the skins window covers it the cast finds nothing.
    UI::Game::Buttons::SkinsButton& skinsButton() {
        auto* game = dynamic_cast<UI::Windows::GameWindow*>(windows().Top());
        EXPECT_NE(game, nullptr);
        auto* button = game->gameObject().GetComponentInChildren<UI::Game::Buttons::SkinsButton>();
        EXPECT_NE(button, nullptr);
        return *button;
    }
    SkinWindow& OpenByTheButton() {
        flow.world.Step();  // the HUD is laid out in the frame after the level starts
        flow.Click(skinsButton().gameObject());
        auto* window = dynamic_cast<SkinWindow*>(windows().Top());
        EXPECT_NE(window, nullptr) << "the skins button opens the skins window";
        return *window;
    }
    // Clicks the row's own object, as a player would, rather than calling the service. An unknown
    // id is recorded as a failure and the test goes on.
    void Tap(const SkinWindow& window, const std::string& skinId) {
        for (const auto& offer : window.offers)
            if (offer->skinId == skinId) return flow.Click(offer->gameObject());
        ADD_FAILURE() << "no row for " << skinId;
    }
};

// Throws for an unknown id because it must return a reference, and there is no row to refer to.
const SkinOffer& Row(const SkinWindow& window, const std::string& skinId) {
    for (const auto& offer : window.offers)
        if (offer->skinId == skinId) return *offer;
    throw std::runtime_error("no row for " + skinId);
}

engine::Color Shirt(const HeroRoot& hero) {
    return hero.transform()
        .Find("Body/Torso")
        ->gameObject()
        .GetComponent<engine::MeshRenderer>()
        ->materialColor();
}
// Works only for a catalog skin that sets a shirt colour, since both the lookup and the colour are
// dereferenced unchecked.
const engine::Color& ShirtOf(const HeroSkinService& skins, const std::string& id) {
    return *skins.Catalog().Find(id)->shirtColor;
}
// An empty id means the hero wears no skin at all, which is how the tests recognise a hero that is
// not selected. That differs from wearing "classic", which has an id of its own.
std::string WornId(const HeroRoot& hero) {
    const auto* worn = hero.gameObject().GetComponent<HeroSkinView>()->Worn();
    return worn ? worn->id : "";
}
// The cone is the hat object that belongs to the hero's body. A skin that replaces it leaves the
// object in place but inactive, so activeSelf tells the two apart.
bool WearsCone(const HeroRoot& hero) {
    return hero.transform().Find("Body/Head/Hat")->gameObject().activeSelf();
}

// The process id keeps test processes running side by side out of each other's saves, and the
// removal clears what an earlier process with the same id may have left.
std::filesystem::path FreshDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

TEST(SkinWindowScreen, TheHudButtonOpensItACoinSkinIsBoughtAndWornOneTooDearStaysLocked) {
    Skins s;
    s.profile().TryUpdateWallet("Coins", 100);
    // Taken before the shop opens, while the GameWindow is still on top, and kept for the checks
    // made later behind the open window.
    const UI::Game::Buttons::SkinsButton& skinsButton = s.skinsButton();
    SkinWindow& window = s.OpenByTheButton();
    const int emberPrice = s.service().Catalog().Find("ember")->price;
    const int royalPrice = s.service().Catalog().Find("royal")->price;
    // The scenario depends on catalog prices: ember must be affordable with 100 coins and royal
    // must not be with the rest. If ember cost 40, royal would have to cost more than 60.
    ASSERT_LE(emberPrice, 100);
    ASSERT_GT(royalPrice, 100 - emberPrice);

    EXPECT_TRUE(Row(window, "ember").lock->activeSelf());
    s.Tap(window, "ember");
    EXPECT_EQ(s.coins(), 100 - emberPrice);
    EXPECT_FALSE(Row(window, "ember").lock->activeSelf());
    EXPECT_EQ(Row(window, "ember").priceLabel->text, SkinOffer::kWornText);
    EXPECT_EQ(window.currencyWidget->label->text, std::to_string(100 - emberPrice));
    HeroRoot& hero = *s.heroes().SelectedHero();
    EXPECT_EQ(WornId(hero), "ember");
    EXPECT_EQ(Shirt(hero), ShirtOf(s.service(), "ember"));

    s.Tap(window, "royal");
    EXPECT_EQ(window.statusLabel->text, SkinWindow::kTooFewCoinsText);
    EXPECT_EQ(s.coins(), 100 - emberPrice);
    EXPECT_FALSE(s.service().Owns("royal"));
    EXPECT_TRUE(Row(window, "royal").lock->activeSelf());
    EXPECT_EQ(Row(window, "royal").priceLabel->color, SkinOffer::kTooDearColor);
    EXPECT_EQ(WornId(hero), "ember") << "a refused purchase changes nothing";

    // Wearing classic must also clear the refusal text left by the royal tap.
    s.Tap(window, "classic");
    EXPECT_EQ(WornId(hero), "classic");
    EXPECT_EQ(window.statusLabel->text, "");

    // Keys that move the window's focus leave the level waiting and the hero where it was.
    const engine::Vector3 standing = hero.transform().position();
    auto& input = engine::input::InputSystem::Get();
    input.Queue(engine::input::InputEvent::Key(true, "down"));
    s.flow.world.StepSeconds(0.5);
    input.Queue(engine::input::InputEvent::Key(false, "down"));
    s.flow.world.Step();
    // The button stops being interactable when the level starts, as the end of this test shows, so
    // it serves here as the sign that the key press did not start it.
    EXPECT_TRUE(skinsButton.IsInteractable()) << "the level has not started";
    EXPECT_LT(glm::length(hero.transform().position() - standing), 0.01f);

    s.flow.Click(window.closeButton->gameObject());
    EXPECT_NE(dynamic_cast<UI::Windows::GameWindow*>(s.windows().Top()), nullptr);
    keytest::PressKey(s.flow.world, "k");
    // Compares addresses: reopening brings back the same window object, which is why the reference
    // taken at the first opening can still be used below.
    EXPECT_EQ(s.windows().Top(), &window) << "K presses the skins button";
    s.flow.Click(window.closeButton->gameObject());
    s.flow.Drag();  // the level starts: the button gives its corner to the pause button
    EXPECT_FALSE(skinsButton.IsInteractable());
}

TEST(SkinWindowScreen, TheVipSkinIsGrantedOnlyForAWatchedVideo) {
    Skins s;
    s.profile().TryUpdateWallet("Coins", 1000);
    SkinWindow& window = s.OpenByTheButton();
    // This reference is held across the refused and the granted video, so the checks below see the
    // same row being updated.
    const SkinOffer& golden = Row(window, "golden");
    ASSERT_TRUE(golden.videoOffer->activeSelf());

    // The video is offered but not watched to the end, so no reward may follow.
    s.flow.ads.rewardedResult = false;
    s.flow.Click(*golden.videoOffer);
    EXPECT_FALSE(s.service().Owns("golden"));
    EXPECT_EQ(window.statusLabel->text, SkinWindow::kNoVideoText);
    s.Tap(window, "golden");  // the row itself offers the same video, never coins
    EXPECT_FALSE(s.service().Owns("golden"));
    EXPECT_EQ(s.coins(), 1000);

    s.flow.ads.rewardedResult = true;
    s.flow.Click(*golden.videoOffer);
    EXPECT_TRUE(s.service().Owns("golden"));
    EXPECT_FALSE(golden.videoOffer->activeSelf());
    // Three requests, one for each click above: the refused offer, the row itself and the granted
    // offer.
    EXPECT_EQ(s.flow.ads.rewarded,
              (std::vector<std::string>{"restart_level", "restart_level", "restart_level"}));
    HeroRoot& hero = *s.heroes().SelectedHero();
    EXPECT_EQ(WornId(hero), "golden");
    auto* hat = hero.gameObject().GetComponent<HeroSkinView>()->SkinHat();
    ASSERT_NE(hat, nullptr);
    // The skin's hat has to hang on the head so that it moves with it, and the cone must give way
    // or both would show.
    EXPECT_EQ(hat->transform().parent(), hero.transform().Find("Body/Head"));
    EXPECT_FALSE(WearsCone(hero));
    EXPECT_EQ(s.coins(), 1000);
}

TEST(HeroSkinWorn, TheChosenSkinIsWornAfterARestartInTheNextLevelAndMovesWithTheSelection) {
    const auto dir = FreshDataDir("lanternfall-skins-");
    {
        // The inner scope ends the first game before the second one boots on the same folder, so
        // the skin can only come back through the save.
        Skins s(dir);
        s.profile().TryUpdateWallet("Coins", 500);
        ASSERT_EQ(s.service().Buy("royal"), Game::Skins::SkinPurchase::Bought);
    }
    Skins s(dir);
    const engine::Color royal = ShirtOf(s.service(), "royal");
    {
        SCOPED_TRACE("after a restart");
        HeroRoot& hero = *s.heroes().SelectedHero();
        EXPECT_EQ(WornId(hero), "royal");
        EXPECT_EQ(Shirt(hero), royal);
        EXPECT_FALSE(WearsCone(hero));
    }
    // On along the level order to the first level with a team to switch between.
    for (int level = 0; level < 5 && s.heroes().Count() < 2; ++level) {
        // Remembered before the signal is fired, so that the wait can tell the new level's scene
        // from the one being left.
        const engine::Scene* previous = &s.flow.scene();
        s.flow.game().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::NextLevelSignal>();
        s.flow.StepUntilGameScene(previous);
    }
    ASSERT_GE(s.heroes().Count(), 2);
    HeroRoot& selected = *s.heroes().SelectedHero();
    HeroRoot& next = *s.heroes().GetNext(&selected);
    // If the teammate's own shirt were already royal's colour, the colour checks after the switch
    // would prove nothing.
    ASSERT_NE(Shirt(next), royal);
    {
        SCOPED_TRACE("in the next level");
        EXPECT_EQ(WornId(selected), "royal");
        EXPECT_EQ(Shirt(selected), royal);
        EXPECT_EQ(WornId(next), "");
        EXPECT_TRUE(WearsCone(next));
    }
    auto& switching = s.flow.game().Resolve<Game::Characters::HeroSwitchService>();
    // From here the names are reversed: "next" is the selected hero and "selected" is the one that
    // gave the selection up.
    switching.SelectNext();
    {
        SCOPED_TRACE("after a switch");
        EXPECT_EQ(WornId(next), "royal");
        EXPECT_EQ(Shirt(next), royal);
        EXPECT_FALSE(WearsCone(next));
        EXPECT_EQ(WornId(selected), "");
        EXPECT_NE(Shirt(selected), royal) << "the hero that gave up the selection is back in its own colours";
        EXPECT_TRUE(WearsCone(selected));
    }
    std::filesystem::remove_all(dir);
}
