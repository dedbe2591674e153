/*
 * Turns queued and replayed input events into key, pad and pointer state, and raises the matching
 * event for the game. Queue only stores; once per platform-events phase the hook empties the down
 * and up lists, gathers replayed events ahead of queued ones, and takes them one by one through
 * Accept and then Deliver. Accept reads the state that Deliver has just changed, so the events
 * must be handled in order and not filtered as a batch. Held lists last across frames, while down
 * and up lists cover a single frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine::input {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// A resting stick jitters a little; only a clear push says the player took the pad.
constexpr float kStickTakesOver = 0.5f;

}  // namespace

InputSystem::InputSystem() {
    Engine::Current()->AddHook(FramePhase::PlatformEvents, [this] { OnPlatformEvents(); });
}

void InputSystem::Queue(InputEvent e) {
    // A stick sends one event per axis and per tiny move: the frame needs its last position.
    if (e.type == InputEventType::PadStick && !_queued.empty() &&
        _queued.back().type == InputEventType::PadStick && _queued.back().pad == e.pad) {
        // Only the newest queued event may be replaced, which keeps the order intact: two moves of
        // one stick in a row become one event, but stick, button, stick on the same pad stay
        // three.
        _queued.back() = std::move(e);
        return;
    }
    _queued.push_back(std::move(e));
}

bool InputSystem::GetKey(std::string_view key) const {
    return Contains(_keysHeld, key);
}
bool InputSystem::GetKeyDown(std::string_view key) const {
    return Contains(_keysDown, key);
}
bool InputSystem::GetKeyUp(std::string_view key) const {
    return Contains(_keysUp, key);
}

bool InputSystem::IsPointerDown(int id) const {
    return PointerPosition(id).has_value();
}

bool InputSystem::GetPadButton(std::string_view button) const {
    return std::any_of(_pads.begin(), _pads.end(), [&](const Pad& p) { return Contains(p.held, button); });
}
// Presses of all pads share one list, so this can be true for a press on pad 1 while pad 0 already
// holds the same button.
bool InputSystem::GetPadButtonDown(std::string_view button) const {
    return Contains(_padDown, button);
}
bool InputSystem::GetPadButtonUp(std::string_view button) const {
    return Contains(_padUp, button);
}

Vector2 InputSystem::PadStick(int pad) const {
    for (const Pad& p : _pads)
        if (p.id == pad) return p.stick;
    return {0, 0};
}

std::vector<int> InputSystem::Pads() const {
    std::vector<int> ids;
    for (const Pad& p : _pads) ids.push_back(p.id);
    return ids;
}

std::optional<Vector2> InputSystem::PointerPosition(int id) const {
    for (const Pointer& p : _pointers)
        if (p.id == id) return p.position;
    return std::nullopt;
}

void InputSystem::OnPlatformEvents() {
    _keysDown.clear();
    _keysUp.clear();
    _padDown.clear();
    _padUp.clear();
    _frameEvents.clear();
    _recorder.BeginFrame(Time::unscaledTime(), Time::unscaledDeltaTime(), _frameEvents);
    // Emptying _queued before delivery means that whatever a handler queues waits for the next
    // frame and cannot disturb the loop below.
    for (InputEvent& e : _queued) _frameEvents.push_back(std::move(e));
    _queued.clear();
    for (const InputEvent& e : _frameEvents)
        if (Accept(e)) Deliver(e);
}

// Rejects pad button and pointer events that don't fit the held state; other events pass. A second
// press without a release is dropped, while a press and release gathered in the same frame both
// pass, because the press is delivered before the release is checked.
bool InputSystem::Accept(const InputEvent& e) {
    if (e.type == InputEventType::PadButtonDown || e.type == InputEventType::PadButtonUp) {
        auto pad = std::find_if(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.id == e.pad; });
        const bool held = pad != _pads.end() && Contains(pad->held, e.key);
        return e.type == InputEventType::PadButtonDown ? !held : held;
    }
    if (!e.isPointer()) return true;
    bool held = IsPointerDown(e.pointerId);
    if (e.type == InputEventType::PointerDown) {
        if (held) return false;
        // One finger at a time unless multi-touch is on.
        return Application::multiTouchEnabled() || _pointers.empty();
    }
    return held;  // moves and releases of pointers the game never saw pressed are dropped
}

void InputSystem::DeliverPad(const InputEvent& e) {
    auto pad = std::find_if(_pads.begin(), _pads.end(), [&](const Pad& p) { return p.id == e.pad; });
    // Hand-written scripts may leave out the plug-in: the first event of a pad connects it.
    if (pad == _pads.end() && e.type != InputEventType::PadRemoved)
        pad = _pads.insert(_pads.end(), Pad{e.pad, {0, 0}, {}});
    switch (e.type) {
        case InputEventType::PadButtonDown:
            pad->held.push_back(e.key);
            _padDown.push_back(e.key);
            _lastDevice = InputDevice::Gamepad;
            break;
        case InputEventType::PadButtonUp:
            std::erase(pad->held, e.key);
            _padUp.push_back(e.key);
            break;
        case InputEventType::PadStick:
            pad->stick = e.position;
            // A push to (0.4, 0.4) has length 0.57 and switches the device; (0.3, 0.3) has 0.42
            // and only moves the stick.
            if (glm::length(e.position) > kStickTakesOver) _lastDevice = InputDevice::Gamepad;
            break;
        case InputEventType::PadRemoved:
            // Unplugged mid-press: its buttons come up and its stick goes back to rest.
            if (pad == _pads.end()) return;
            // Must run before the erase below, which destroys the held list.
            for (const std::string& button : pad->held) _padUp.push_back(button);
            _pads.erase(pad);
            break;
        default:
            break;
    }
    padEvent.Invoke(e);
}

void InputSystem::Deliver(const InputEvent& e) {
    // Recording comes after Accept, so a recording holds only the events that were let through.
    _recorder.Record(e);
    if (e.isPad()) {
        DeliverPad(e);
        return;
    }
    if (e.type != InputEventType::Focus) _lastDevice = e.device;
    switch (e.type) {
        case InputEventType::PointerDown:
            _pointers.push_back({e.pointerId, e.position});
            break;
        case InputEventType::PointerMove:
            for (Pointer& p : _pointers)
                if (p.id == e.pointerId) p.position = e.position;
            break;
        case InputEventType::PointerUp:
            std::erase_if(_pointers, [&](const Pointer& p) { return p.id == e.pointerId; });
            break;
        case InputEventType::KeyDown:
            // A repeated press adds no second held entry but still counts as a press in this
            // frame.
            if (!Contains(_keysHeld, e.key)) _keysHeld.push_back(e.key);
            _keysDown.push_back(e.key);
            break;
        case InputEventType::KeyUp:
            std::erase(_keysHeld, e.key);
            _keysUp.push_back(e.key);
            break;
        case InputEventType::Focus:
            // Focus goes to the engine and returns here, so keyEvent is not raised for it.
            Engine::Current()->QueueFocusChange(e.focused);
            return;
        default:
            break;
    }
    if (e.isPointer())
        pointerEvent.Invoke(e);
    else
        keyEvent.Invoke(e);
}

}  // namespace engine::input
