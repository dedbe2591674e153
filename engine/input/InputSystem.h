#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/SdlInputSource.h"

namespace engine::input {

// The game's input state. It gathers the frame's input in the platform-events phase, from
// the window (its SdlInputSource: SDL mouse, touch, keys, focus, game controllers), from a
// replayed script (its InputRecorder, which also records what the game got) and from code
// (tests, bots), and hands it to the game: key, gamepad and pointer state and the pointer
// events the UI dispatches. With multi-touch off (Application::multiTouchEnabled()) only
// one pointer is tracked at a time: other fingers are ignored until it lifts.
class InputSystem : public EngineModule {
public:
    static InputSystem& Get() { return Engine::Current()->GetOrAddModule<InputSystem>(); }
    static InputSystem* Find() {
        return Engine::Current() ? Engine::Current()->GetModule<InputSystem>() : nullptr;
    }

    InputSystem();

    // Delivered in the next platform-events phase, in the order queued.
    void Queue(InputEvent e);
    // What the window's SDL events become (AttachWindow, gamepads).
    SdlInputSource& sdl() { return _sdl; }
    // Scripts replayed and recordings made.
    InputRecorder& recorder() { return _recorder; }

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
    Event<OwnedBy<InputSystem>, const InputEvent&> pointerEvent;
    Event<OwnedBy<InputSystem>, const InputEvent&> keyEvent;
    Event<OwnedBy<InputSystem>, const InputEvent&> padEvent;

private:
    void OnPlatformEvents();
    void Deliver(const InputEvent& e);
    bool Accept(const InputEvent& e);
    void DeliverPad(const InputEvent& e);

    std::vector<InputEvent> _queued;
    std::vector<InputEvent> _frameEvents;
    InputRecorder _recorder;
    struct Pointer {
        int id;
        Vector2 position;
    };
    std::vector<Pointer> _pointers;
    std::vector<std::string> _keysHeld, _keysDown, _keysUp;
    struct Pad {
        int id;
        Vector2 stick{0, 0};
        std::vector<std::string> held;
    };
    std::vector<Pad> _pads;
    std::vector<std::string> _padDown, _padUp;
    InputDevice _lastDevice = InputDevice::Pointer;
    // Last, so it goes first: no SDL event reaches the state once that is going.
    SdlInputSource _sdl{*this};
};

}  // namespace engine::input
