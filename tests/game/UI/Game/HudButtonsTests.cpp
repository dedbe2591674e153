// The HUD's drop, pause and restart buttons of the real game, pressed by pointer and key.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Services/IPauseService.h"
#include "game/UI/Game/Buttons/DropButton.h"
#include "game/UI/Game/Buttons/PauseButton.h"
#include "game/UI/Game/Buttons/RestartButton.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using com::velmoor::windows::Runtime::Windows::WindowService;
using engine::Vector2;
using engine::Vector3;
using Game::InteractiveObjects::InteractiveObjectRoot;
using UI::Game::Buttons::DropButton;

namespace {

using engine::input::InputEvent;
using engine::input::InputEventType;

// The events carry a screen position and no button, so the press must find its target through the
// input system as a finger's would. One call takes two frames, which counts in tests that measure
// time.
void Click(engine::testing::HeadlessWorld& world, engine::ui::Button& button) {
    const Vector2 at = button.gameObject().GetComponent<engine::ui::RectTransform>()->screenRect().center();
    auto& input = engine::input::InputSystem::Get();
    input.Queue(InputEvent::Pointer(InputEventType::PointerDown, 1, at));
    world.Step();
    // The release is queued only after the press had its own frame, so the two never arrive
    // together.
    input.Queue(InputEvent::Pointer(InputEventType::PointerUp, 1, at));
    world.Step();
}

// Takes two frames like Click, and names no button: whichever part of the game listens for that
// key answers, or none does.
void Key(engine::testing::HeadlessWorld& world, const std::string& name) {
    auto& input = engine::input::InputSystem::Get();
    input.Queue(InputEvent::Key(true, name));
    world.Step();
    input.Queue(InputEvent::Key(false, name));
    world.Step();
}

// Shown: clickable and drawn at the alpha it was made with (after the fade).
bool Shown(engine::ui::Button& button) {
    const float alpha = button.gameObject().GetComponent<engine::ui::Graphic>()->color.a;
    // The two must agree both ways: interactable at alpha 0.2 fails, and so does not interactable
    // at alpha 0.9. In the middle of a fade they may differ, so step past the fade before asking.
    // ADD_FAILURE only records the failure, and the caller still gets its answer.
    if (button.interactable != (alpha > 0.5f)) ADD_FAILURE() << "interactable and drawn disagree";
    return button.interactable && alpha > 0.5f;
}

// The base is constructed before the members, so the world already exists when the two hero
// references are bound. The scene's objects are held by plain references and pointers, which hold
// nothing alive.
struct DropScenario : CarryScenario {
    DropScenario() : CarryScenario(1), blue(Hero("HeroBlue")), red(Hero("HeroRed")) {
        drop = world.activeScene().FindObjectOfType<DropButton>(true);
        crate = &Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -3.2f));
    }
    engine::ui::Button& Button() { return *drop->button; }
    // The second after the switch lets the button's fade end, so that Shown does not read an alpha
    // on its way.
    void SwitchAndSettle() {
        Switch().SelectNext();
        world.StepSeconds(1);
    }
    Game::Characters::HeroRoot& blue;
    Game::Characters::HeroRoot& red;
    DropButton* drop = nullptr;
    InteractiveObjectRoot* crate = nullptr;
};

}  // namespace

TEST(DropButton, ShowsExactlyWhileTheSelectedHeroHoldsAcrossSwitches) {
    DropScenario game;
    ASSERT_NE(game.drop, nullptr);
    EXPECT_FALSE(Shown(game.Button()));
    ASSERT_TRUE(game.WalkIntoHold(game.blue, {0, 1}));
    // Walking in only starts the capture; the crate counts as held once the capture delay is over,
    // and 1.5 s is longer than that delay.
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(game.crate->HoldManager()->IsAnyoneHold());
    EXPECT_TRUE(Shown(game.Button()));

    game.SwitchAndSettle();  // to red, who holds nothing
    EXPECT_FALSE(Shown(game.Button()));
    game.SwitchAndSettle();  // back to blue, still carrying
    EXPECT_TRUE(Shown(game.Button()));

    // A click fires the drop: blue lets go and the button fades out (blue, still standing in
    // the hold, would take the crate again after the delay).
    int lost = 0;
    // Declared after the counter, so it is destroyed first and the callback cannot write to a
    // counter that is gone.
    engine::Lifetime listening;
    game.blue.Capture()->OnCaptureLost.Subscribe(listening.Token(), [&](auto*, auto*) { ++lost; });
    Click(game.world, game.Button());
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(game.crate->HoldManager()->IsAnyoneHold());
    game.world.StepSeconds(0.5);
    EXPECT_FALSE(Shown(game.Button()));
}

TEST(DropButton, SwitchingToAHeroInsideItsCaptureDelayShowsItAndSpaceCancelsThatCapture) {
    DropScenario game;
    ASSERT_TRUE(game.WalkIntoHold(game.blue, {0, 1}));
    // Both switches come without a step between them, so none of the delay is used up by them.
    game.Switch().SelectNext();  // red
    game.Switch().SelectNext();  // blue again, still inside the delay
    game.world.StepFrames(3);
    // Captured and held are two states: the hero has its object from the start of the capture,
    // while the hold manager reports a holder only when the delay has run out.
    ASSERT_TRUE(game.blue.Capture()->HasCapturedObject());
    EXPECT_FALSE(game.crate->HoldManager()->IsAnyoneHold()) << "the delay is not over";
    // Only interactable is asked here, because three frames after the switch the fade may still be
    // running and Shown would report a disagreement.
    EXPECT_TRUE(game.Button().interactable);
    Key(game.world, "space");
    EXPECT_FALSE(game.blue.Capture()->HasCapturedObject());
    // As long as the wait that completes a capture in the test above, so a capture that the key
    // had not cancelled would show up as a hold.
    game.world.StepSeconds(1.5);
    EXPECT_FALSE(game.crate->HoldManager()->IsAnyoneHold());
    EXPECT_FALSE(Shown(game.Button()));

    // Hidden, the key presses nothing: no drop signal.
    int drops = 0;
    engine::Lifetime listening;
    // Subscribed after the first press of space, which did drop, so only the press on the hidden
    // button could be counted.
    game.Scene().Resolve<engine::di::SignalBus>().Subscribe<Infrastructure::Signals::DropButtonClickSignal>(
        listening.Token(), [&] { ++drops; });
    Key(game.world, "space");
    EXPECT_EQ(drops, 0);
}

// Blue's capture, started before a switch to red, completes while blue follows.
TEST(DropButton, AFollowerCompletingItsCaptureDoesNotShowItAndAPressFadesItWithNothingHeld) {
    DropScenario game;
    ASSERT_TRUE(game.WalkIntoHold(game.blue, {0, 1}));
    game.Switch().SelectNext();  // red
    // Red is put right beside blue, so the follower has no distant hero to walk after and can stay
    // in the hold until its capture completes.
    game.red.transform().SetPosition(game.blue.transform().position() + Vector3(1.5f, 0, -1));
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(game.crate->HoldManager()->IsAnyoneHold()) << "blue stood its delay out";
    EXPECT_FALSE(Shown(game.Button()));

    // Shown with nothing held (red holds nothing), a press still fades it out.
    game.drop->Show();
    game.world.StepSeconds(0.5);
    ASSERT_TRUE(Shown(game.Button()));
    Click(game.world, game.Button());
    game.world.StepSeconds(0.5);
    EXPECT_FALSE(Shown(game.Button()));
    // The fade and the drop are separate: the press hides the button whatever is held, but blue's
    // crate stays up because red is the one selected.
    EXPECT_TRUE(game.crate->HoldManager()->IsAnyoneHold()) << "only the selected hero drops";
}

namespace {

struct Hud {
    flowtest::FlowWorld flow;
    Hud() { flow.Boot(); }
    // Looked up on every call, so after a level reload it gives the new scene's window and not a
    // reference into the old one.
    UI::Windows::GameWindow& Window() {
        return *flow.scene().FindObjectOfType<UI::Windows::GameWindow>(true);
    }
    engine::ui::Button& Pause() { return *Window().pauseButton->button; }
    engine::ui::Button& Restart() { return *Window().restartButton->button; }
};

}  // namespace

TEST(HudButtons, PauseAndRestartStayHiddenUntilTheStartThenPauseOpensThePauseWindow) {
    Hud hud;
    hud.flow.world.StepSeconds(0.5);
    EXPECT_FALSE(Shown(hud.Pause()));
    EXPECT_FALSE(Shown(hud.Restart()));
    Key(hud.flow.world, "escape");
    EXPECT_FALSE(hud.flow.game().Resolve<Game::Services::IPauseService>().IsPause()) << "hidden: no press";

    hud.flow.Drag();
    hud.flow.world.StepSeconds(0.5);
    EXPECT_TRUE(Shown(hud.Pause()));
    EXPECT_TRUE(Shown(hud.Restart()));
    Click(hud.flow.world, hud.Pause());
    auto& windows = hud.flow.game().Resolve<WindowService>();
    EXPECT_NE(dynamic_cast<UI::Windows::PauseWindow*>(windows.Top()), nullptr);
    EXPECT_TRUE(hud.flow.game().Resolve<Game::Services::IPauseService>().IsPause());
    // Under the pause window the key reaches no button, as a click would not.
    const size_t opened = windows.openedCount();
    // Each key would leave its own trace: an escape that got through could open one more window,
    // and an R would ask for the ad that the restart test below expects.
    Key(hud.flow.world, "escape");
    Key(hud.flow.world, "r");
    EXPECT_EQ(windows.openedCount(), opened);
    EXPECT_TRUE(hud.flow.ads.interstitials.empty());
}

TEST(HudButtons, RestartByClickOrKeyReloadsTheSameLevel) {
    // Each pass boots its own game, so the list of ads starts empty and the second pass does not
    // begin in a level the first one reloaded.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key R" : "click");
        Hud hud;
        hud.flow.Drag();
        hud.flow.world.StepSeconds(0.5);
        // Kept only to be compared with the new scene's address; it must not be dereferenced once
        // the reload is over.
        engine::Scene* old = &hud.flow.scene();
        if (byKey)
            Key(hud.flow.world, "r");
        else
            Click(hud.flow.world, hud.Restart());
        // Checked before the new scene is waited for: the ad is asked for by the press itself, and
        // exactly once.
        EXPECT_EQ(hud.flow.ads.interstitials, std::vector<std::string>{"restart_level"});
        hud.flow.StepUntilGameScene(old);
        EXPECT_NE(&hud.flow.scene(), old);
        EXPECT_NE(hud.flow.scene().FindObjectOfType<Game::Levels::GameLevel>(), nullptr);
        EXPECT_EQ(hud.flow.scene().FindObjectOfType<Game::Levels::GameLevel>()->gameObject().name(),
                  "Level_1");
        EXPECT_FALSE(Shown(hud.Restart())) << "the new level waits for its start";
    }
}
