// A gamepad on the real game: the left stick drives the on-screen joystick, its buttons
// press the HUD buttons, the d-pad and A work the open window, and the HUD shows hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/ui/FocusNavigator.h"
#include "game/Game/Services/IPauseService.h"
#include "game/GameInput/GamepadJoystick.h"
#include "game/UI/Game/Buttons/KeyboardButton.h"
#include "game/UI/Windows/PauseWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/game/Game/Characters/HeroScenario.h"

using engine::Vector2;
using engine::input::InputEvent;
using engine::input::InputEventType;
using GameInput::GamepadJoystick;
using herotest::HeroScenario;

namespace {

// Sends one deflection and runs the frame that reads it. The value holds until the next stick
// event: the tests step on for many frames after one call and the joystick stays pushed.
void Stick(engine::testing::HeadlessWorld& world, Vector2 deflection) {
    engine::input::InputSystem::Get().Queue(InputEvent::PadStick(0, deflection));
    world.Step();
}

// Press and release are queued in separate steps, so the game runs one whole frame with the button
// down, as it would under a real thumb.
void Button(engine::testing::HeadlessWorld& world, const std::string& name) {
    auto& input = engine::input::InputSystem::Get();
    input.Queue(InputEvent::PadButton(true, 0, name));
    world.Step();
    input.Queue(InputEvent::PadButton(false, 0, name));
    world.Step();
}

}  // namespace

TEST(GamepadJoystick, TheStickPressesDragsAndReleasesTheJoystickAsADragWould) {
    HeroScenario game(0);
    std::vector<std::string> events;
    engine::Lifetime listening;  // the joystick lets go when the scene goes
    game.Joystick().OnDown.Subscribe(listening.Token(), [&] { events.push_back("down"); });
    game.Joystick().OnDrag.Subscribe(listening.Token(), [&] { events.push_back("drag"); });
    game.Joystick().OnUp.Subscribe(listening.Token(), [&] { events.push_back("up"); });

    // The length of this push is about 0.11, so neither axis nor the two together should wake the
    // joystick.
    Stick(game.world, {0.1f, 0.05f});  // inside the dead zone: nothing
    game.world.StepFrames(2);
    EXPECT_TRUE(events.empty());

    Stick(game.world, {1, 0});
    game.world.StepFrames(3);
    EXPECT_NEAR(game.Joystick().Direction2D().x, 1.0f, 1e-3f);
    game.world.StepSeconds(0.5);
    EXPECT_GT(game.Body(game.Hero("Hero")).velocity().x, 4.0f);
    // Moves from full right to a partial push up without passing through rest, so the joystick
    // must follow with a drag and not with a new press. By the mapping tested below, 0.6 with dead
    // zones of 0.2 and 0.1 comes out as 0.55, inside the two bounds.
    Stick(game.world, {0, 0.6f});
    game.world.StepFrames(2);
    EXPECT_GT(game.Joystick().Direction2D().y, 0.5f);
    EXPECT_LT(game.Joystick().Direction2D().y, 0.9f) << "half a push is no full deflection";
    Stick(game.world, {0.05f, 0});  // back into the dead zone: released
    game.world.StepFrames(2);
    EXPECT_EQ(game.Joystick().Direction2D(), Vector2(0, 0));
    // Five events in all, although the stick was held for half a second: a deflection that does
    // not change sends no further drags.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));
    EXPECT_EQ(engine::input::InputSystem::Get().lastDevice(), engine::input::InputDevice::Gamepad);
}

TEST(GamepadJoystick, MapsTheStickBeyondItsDeadZoneOntoTheJoysticksLiveRange) {
    struct Case {
        Vector2 stick;
        Vector2 expected;
    };
    // Stick dead zone 0.2, joystick dead zone 0.1.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{0.2f, 0}, {0, 0}},           // on the edge of the dead zone: still at rest
        {{0, -0.2001f}, {0, -0.1f}},   // just out: at the joystick's first live offset
        {{0.6f, 0}, {0.55f, 0}},       // halfway through the live range
        {{0.6f, 0.8f}, {0.6f, 0.8f}},  // full deflection on a diagonal
        {{1, 1}, {0.7071f, 0.7071f}},  // a square gate's corner still reaches 1 at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
        // The length is rescaled and the direction kept. For 0.6 the live part is (0.6 - 0.2) /
        // 0.8 = 0.5, and 0.1 + 0.5 * 0.9 = 0.55. For (1, 1) the length 1.414 counts as 1, which
        // leaves 0.7071 on each axis.
        Vector2 got = GamepadJoystick::StickToJoystick(c.stick, 0.2f, 0.1f);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
    }
}

TEST(GamepadButtons, ASwitchesTheHeroAndItsHintFollowsTheLastInput) {
    HeroScenario game(1);
    // A touch starts the level, and the half second after it gives the switch button time to
    // appear. It also makes the finger the last input, which the first hint check relies on.
    game.Press();
    game.Release();
    game.world.StepSeconds(0.5);
    std::vector<UI::Game::Buttons::KeyboardButton*> buttons;
    game.world.activeScene().FindObjectsOfType(buttons, true);
    UI::Game::Buttons::KeyboardButton* sw = nullptr;
    // The button is found by the key it answers to, so the test does not depend on object names in
    // the scene. The assertion below must come before its first use.
    for (auto* b : buttons)
        if (b->key == "tab") sw = b;
    ASSERT_NE(sw, nullptr);
    EXPECT_FALSE(sw->hint().isShown()) << "the last input was a finger";

    Button(game.world, "a");
    EXPECT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroRed"));
    game.world.StepSeconds(1);  // the switch button takes a moment before its next press
    EXPECT_TRUE(sw->hint().isShown());
    EXPECT_EQ(sw->hint().text(), "A");

    // The same button now changes its label, because the badge names the control of the device
    // used last: "A" after the pad, "Tab" after the keyboard.
    engine::input::InputSystem::Get().Queue(InputEvent::Key(true, "tab"));
    game.world.StepFrames(2);
    EXPECT_EQ(sw->hint().text(), "Tab");

    game.Press();  // a touch hides the hints again
    game.Release();
    game.world.Step();
    EXPECT_FALSE(sw->hint().isShown());
}

TEST(GamepadButtons, StartPausesTheDPadAndAWorkThePauseWindowAndBackRestarts) {
    flowtest::FlowWorld flow;
    flow.Boot();
    flow.Drag();
    flow.world.StepSeconds(0.5);
    auto& windows = flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>();
    auto& pause = flow.game().Resolve<Game::Services::IPauseService>();
    auto& focus = engine::ui::FocusNavigator::Get();
    EXPECT_EQ(focus.Focused(), nullptr) << "the HUD is no window";

    std::vector<UI::Game::Buttons::KeyboardButton*> keyed;
    flow.scene().FindObjectsOfType(keyed, true);
    UI::Game::Buttons::KeyboardButton* restart = nullptr;
    // The restart button is picked by its pad binding, the same one that is pressed later in the
    // test.
    for (auto* b : keyed)
        if (b->padButton == "back") restart = b;
    ASSERT_NE(restart, nullptr);

    Button(flow.world, "start");
    flow.world.StepSeconds(0.5);
    EXPECT_FALSE(restart->hint().isShown()) << "covered by the window: no hint";
    // The cast gives null when another window, or none, is on top, so the assertion has to come
    // before resumeButton is read.
    auto* window = dynamic_cast<UI::Windows::PauseWindow*>(windows.Top());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(pause.IsPause());
    EXPECT_EQ(focus.Focused(), window->resumeButton.Get());
    EXPECT_TRUE(focus.ringVisible());
    Button(flow.world, "dpup");  // the only button: the focus stays
    EXPECT_EQ(focus.Focused(), window->resumeButton.Get());
    Button(flow.world, "back");  // covered by the window: no restart
    // The list of interstitials shows whether a restart was asked for: the working press at the
    // end records "restart_level" here, so an empty list means the covered button ignored this
    // one.
    EXPECT_TRUE(flow.ads.interstitials.empty());

    Button(flow.world, "a");
    flow.world.StepSeconds(0.5);
    EXPECT_FALSE(pause.IsPause());
    EXPECT_EQ(focus.Focused(), nullptr);
    EXPECT_TRUE(restart->hint().isShown());
    EXPECT_EQ(restart->hint().text(), "Back");

    // Keeps the address from before the restart, so that the wait below can tell the new scene
    // from the old one. It serves for comparison only, as the scene behind it goes away.
    engine::Scene* old = &flow.scene();
    Button(flow.world, "back");
    EXPECT_EQ(flow.ads.interstitials, std::vector<std::string>{"restart_level"});
    flow.StepUntilGameScene(old);
}

TEST(InputHintBadge, NamesKeysAndPadButtonsAsTheyArePrinted) {
    using UI::Game::Buttons::InputHintBadge;
    // The labels come in three kinds: a changed word (escape, return), a capital first letter
    // (tab, r), and an underscore turned into a space (left_shift).
    const std::pair<const char*, const char*> keys[] = {{"tab", "Tab"},      {"escape", "Esc"},
                                                        {"space", "Space"},  {"r", "R"},
                                                        {"return", "Enter"}, {"left_shift", "Left shift"}};
    for (auto [key, label] : keys) EXPECT_EQ(InputHintBadge::KeyLabel(key), label) << key;
    const std::pair<const char*, const char*> pads[] = {
        {"a", "A"}, {"b", "B"}, {"start", "Start"}, {"back", "Back"}};
    for (auto [button, label] : pads) EXPECT_EQ(InputHintBadge::PadLabel(button), label) << button;
}
