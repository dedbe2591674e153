// Game controllers through SDL's game-controller layer, fed by SDL's virtual joystick: what
// a real pad would send reaches the game as pad events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using namespace engine::input;

namespace {

// A controller plugged in for the test's length (unplugged on destruction unless earlier).
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        _index = SDL_JoystickAttachVirtualEx(&desc);
        if (_index >= 0) _joystick = SDL_JoystickOpen(_index);
    }
    ~VirtualPad() { Unplug(); }
    bool ok() const { return _joystick != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(_joystick, b, down); }
    void Axis(SDL_GameControllerAxis a, int16_t value) { SDL_JoystickSetVirtualAxis(_joystick, a, value); }
    void Unplug() {
        if (!_joystick) return;
        SDL_JoystickClose(_joystick);
        SDL_JoystickDetachVirtual(_index);
        _joystick = nullptr;
    }

private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

struct PadWorld {
    engine::testing::HeadlessWorld world;
    InputSystem& input = InputSystem::Get();
    std::vector<InputEvent> events;
    ScopedConnection pads{input.padEvent,
                          input.padEvent.Subscribe([this](const InputEvent& e) { events.push_back(e); })};
    PadWorld() {
        // SDL drops pad events while a window of the process is open but not focused, as the
        // other tests' offscreen windows are; a player's focused window gets them anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        EXPECT_TRUE(input.sdl().EnableGamepads());
    }
    ~PadWorld() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr); }
    // What a window's event pump would pass on, then the frame that delivers it.
    void Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.sdl().HandleSdlEvent(e);
        world.Step();
    }
};

}  // namespace

TEST(GamepadInput, PluggingInAndOutIsLoggedAndReleasesWhatThePadHeld) {
    PadWorld w;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    w.Pump();
    EXPECT_EQ(w.input.Pads(), std::vector<int>{0});
    EXPECT_TRUE(w.world.log().Contains(LogLevel::Info, "Gamepad 0 connected: "));

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    w.Pump();
    ASSERT_TRUE(w.input.GetPadButton("a"));
    ASSERT_EQ(w.input.PadStick(0), Vector2(1, 0));

    w.events.clear();
    pad.Unplug();
    w.Pump();
    EXPECT_TRUE(w.world.log().Contains(LogLevel::Info, "Gamepad 0 disconnected"));
    EXPECT_TRUE(w.input.Pads().empty());
    EXPECT_FALSE(w.input.GetPadButton("a"));
    EXPECT_TRUE(w.input.GetPadButtonUp("a")) << "a button held while unplugged comes up";
    EXPECT_EQ(w.input.PadStick(0), Vector2(0, 0));
    ASSERT_FALSE(w.events.empty());
    EXPECT_EQ(w.events.back(), InputEvent::PadPlug(false, 0));

    // Plugged in again, it takes the free slot.
    VirtualPad again;
    w.Pump();
    EXPECT_EQ(w.input.Pads(), std::vector<int>{0});

    // A pad that goes without letting go first (a replayed unplug) still lets go.
    w.input.Queue(InputEvent::PadButton(true, 0, "b"));
    w.input.Queue(InputEvent::PadStick(0, {0, 1}));
    w.world.Step();
    w.input.Queue(InputEvent::PadPlug(false, 0));
    w.world.Step();
    EXPECT_TRUE(w.input.GetPadButtonUp("b"));
    EXPECT_FALSE(w.input.GetPadButton("b"));
    EXPECT_EQ(w.input.PadStick(0), Vector2(0, 0));
}

TEST(GamepadInput, ButtonsArriveBySdlNamesAndTheLeftStickWithYUp) {
    PadWorld w;
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    w.Pump();
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "a"},          {SDL_CONTROLLER_BUTTON_B, "b"},
        {SDL_CONTROLLER_BUTTON_START, "start"},  {SDL_CONTROLLER_BUTTON_BACK, "back"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "dpup"}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "dpleft"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pad.Button(c.button, true);
        w.Pump();
        EXPECT_TRUE(w.input.GetPadButtonDown(c.name));
        EXPECT_EQ(w.input.lastDevice(), InputDevice::Gamepad);
        w.Pump();
        EXPECT_FALSE(w.input.GetPadButtonDown(c.name)) << "down for one frame only";
        EXPECT_TRUE(w.input.GetPadButton(c.name));
        pad.Button(c.button, false);
        w.Pump();
        EXPECT_TRUE(w.input.GetPadButtonUp(c.name));
    }

    // Both axes moved in one frame make one stick event; SDL's y grows downwards.
    w.events.clear();
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -16384);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick is not used
    w.Pump();
    ASSERT_EQ(w.events.size(), 1u);
    EXPECT_NEAR(w.events[0].position.x, -0.5f, 1e-3f);
    EXPECT_EQ(w.events[0].position.y, -1.0f);
    EXPECT_EQ(w.input.PadStick(0), w.events[0].position);
}
