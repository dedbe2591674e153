#pragma once
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {
class Window;
}

namespace engine::input {

// Gathers the frame's input in the platform-events phase, from the window (SDL mouse,
// touch, keys, focus, game controllers), from a replayed script and from code (tests,
// bots), and hands it to the game: key, gamepad and pointer state and the pointer events
// the UI dispatches. With multi-touch off (Application::multiTouchEnabled()) only one
// pointer is tracked at a time: other fingers are ignored until it lifts. A recording
// writes what the game got.
class InputSystem : public EngineModule {
public:
    static InputSystem& Get() { return Engine::Current()->GetOrAddModule<InputSystem>(); }
    static InputSystem* Find() {
        return Engine::Current() ? Engine::Current()->GetModule<InputSystem>() : nullptr;
    }

    InputSystem();
    ~InputSystem() override;

    // Delivered in the next platform-events phase, in the order queued.
    void Queue(InputEvent e);
    // Translates the window's SDL events from now on, game controllers included.
    void AttachWindow(Window& window);
    // Opens SDL's game-controller layer (with its built-in mapping database); controllers
    // plugged in then and later arrive as pads through HandleSdlEvent.
    bool EnableGamepads();
    void HandleSdlEvent(const SDL_Event& e);

    // Replays a script from now on, on the unscaled clock (times count from the start of
    // the run).
    void Play(InputScript script);
    bool isPlaying() const { return _nextEvent < _script.events.size(); }
    // The next frame's length from the script's frame lines, while it has any.
    std::optional<double> NextFrameDelta();

    // Writes the run's clock, then every frame's length and every event the game receives,
    // to path.
    bool StartRecording(const std::string& path, const ClockSetting& clock, std::string& error);
    void StopRecording();

    bool GetKey(std::string_view key) const;
    bool GetKeyDown(std::string_view key) const;  // pressed this frame
    bool GetKeyUp(std::string_view key) const;    // released this frame
    bool IsPointerDown(int pointerId) const;
    std::optional<Vector2> PointerPosition(int pointerId) const;
    int pointerCount() const { return static_cast<int>(_pointers.size()); }

    // Gamepad buttons by SDL's game-controller names, on any connected pad.
    bool GetPadButton(std::string_view button) const;
    bool GetPadButtonDown(std::string_view button) const;  // pressed this frame
    bool GetPadButtonUp(std::string_view button) const;    // released this frame
    // Takes this frame's press away from later readers (a window took it).
    void UseKeyDown(std::string_view key) { std::erase(_keysDown, key); }
    void UsePadButtonDown(std::string_view button) { std::erase(_padDown, button); }
    // The left stick of a pad (x right, y up, each -1..1); zero for a pad not connected.
    Vector2 PadStick(int pad) const;
    // Connected pads, in the order they were plugged in.
    std::vector<int> Pads() const;
    // What the last key, button, stick or pointer event came from (hints follow it).
    InputDevice lastDevice() const { return _lastDevice; }

    // Raised in the platform-events phase for each event, after the state above changed.
    Event<const InputEvent&> pointerEvent;
    Event<const InputEvent&> keyEvent;
    Event<const InputEvent&> padEvent;

private:
    void OnPlatformEvents();
    void Deliver(const InputEvent& e);
    bool Accept(const InputEvent& e);
    int PointerForFinger(int64_t finger, bool create);
    void HandleControllerEvent(const SDL_Event& e);
    void DeliverPad(const InputEvent& e);
    void ClosePads();

    std::vector<InputEvent> _queued;
    std::vector<InputEvent> _frameEvents;
    InputScript _script;
    size_t _nextEvent = 0;
    size_t _nextFrame = 0;
    std::ofstream _record;
    int _recordedFrames = 0;
    struct Pointer {
        int id;
        Vector2 position;
    };
    std::vector<Pointer> _pointers;
    std::vector<std::string> _keysHeld, _keysDown, _keysUp;
    std::vector<int64_t> _fingers;  // SDL finger id per pointer id (-1: free)
    struct Pad {
        int id;
        Vector2 stick{0, 0};
        std::vector<std::string> held;
    };
    std::vector<Pad> _pads;
    std::vector<std::string> _padDown, _padUp;
    // Open SDL controllers: joystick instance id per pad id (-1: free).
    struct Controller {
        int32_t instance = -1;
        void* handle = nullptr;
    };
    std::vector<Controller> _controllers;
    bool _gamepadsEnabled = false;
    InputDevice _lastDevice = InputDevice::Pointer;
    ScopedConnection _window;
};

// The --input and --record options: replays the script and/or starts the recording. clock
// comes in as the command line's and goes out as the run's: a replayed script's own
// (ClockForReplay; a warning says so when that is not the one asked for). On a malformed
// script or an unwritable recording returns false with error set (the script's error
// names the file and line).
bool StartScriptedInput(InputSystem& input, const std::optional<std::string>& script,
                        const std::optional<std::string>& record, ClockSetting& clock, std::string& error);

}  // namespace engine::input
