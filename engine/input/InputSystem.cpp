#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"

namespace engine::input {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vector2 WindowToScreen(uint32_t windowId, float x, float y) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    float sx = w > 0 ? static_cast<float>(Screen::width()) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(Screen::height()) / h : 1.0f;
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Events a little before the clock still count as due (the clock sums float deltas).
constexpr double kTimeSlack = 1e-6;

}  // namespace

InputSystem::InputSystem() {
    Engine::Current()->AddHook(FramePhase::PlatformEvents, [this] { OnPlatformEvents(); });
}

InputSystem::~InputSystem() {
    StopRecording();
}

void InputSystem::Queue(InputEvent e) {
    _queued.push_back(std::move(e));
}

void InputSystem::AttachWindow(Window& window) {
    _window = ScopedConnection(window.sdlEvent,
                               window.sdlEvent.Subscribe([this](const SDL_Event& e) { HandleSdlEvent(e); }));
}

int InputSystem::PointerForFinger(int64_t finger, bool create) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == finger) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == -1) {
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    _fingers.push_back(finger);
    return static_cast<int>(_fingers.size() - 1);
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Queue(InputEvent::Pointer(
                e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp, 0,
                WindowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                               static_cast<float>(e.button.y))));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            Queue(InputEvent::Pointer(InputEventType::PointerMove, 0,
                                      WindowToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y))));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            Vector2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
            auto type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                        : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                 : InputEventType::PointerMove;
            if (e.type == SDL_FINGERUP) _fingers[id] = -1;
            Queue(InputEvent::Pointer(type, id, p));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            Queue(InputEvent::Key(e.type == SDL_KEYDOWN, KeyName(e.key.keysym.sym)));
            return;
        case SDL_WINDOWEVENT:
            // The window queues focus changes itself; they pass here to be recorded.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Queue(InputEvent::Focus(true));
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Queue(InputEvent::Focus(false));
            return;
        default:
            return;
    }
}

void InputSystem::Play(InputScript script) {
    _script = std::move(script);
    _nextEvent = 0;
    _nextFrame = 0;
}

std::optional<double> InputSystem::NextFrameDelta() {
    if (_nextFrame >= _script.frames.size()) return std::nullopt;
    return _script.frames[_nextFrame++].delta;
}

bool InputSystem::StartRecording(const std::string& path, std::string& error) {
    StopRecording();
    _record.open(path, std::ios::out | std::ios::trunc);
    if (!_record) {
        error = "cannot write the input recording " + path;
        return false;
    }
    _record << "# Lanternfall input recording: time in seconds, then the event (docs/input.md)\n";
    return true;
}

void InputSystem::StopRecording() {
    if (_record.is_open()) _record.close();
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

std::optional<Vector2> InputSystem::PointerPosition(int id) const {
    for (const Pointer& p : _pointers)
        if (p.id == id) return p.position;
    return std::nullopt;
}

void InputSystem::OnPlatformEvents() {
    _keysDown.clear();
    _keysUp.clear();
    const double now = Time::unscaledTime();
    if (_record.is_open()) {
        _record << FormatFrameLine(now, Time::unscaledDeltaTime()) << '\n';
        if (++_recordedFrames % 60 == 0) _record.flush();
    }
    // The script's events first: they stand for what happened during the frame that ended.
    _frameEvents.clear();
    while (_nextEvent < _script.events.size() && _script.events[_nextEvent].time <= now + kTimeSlack)
        _frameEvents.push_back(_script.events[_nextEvent++].event);
    for (InputEvent& e : _queued) _frameEvents.push_back(std::move(e));
    _queued.clear();
    for (const InputEvent& e : _frameEvents)
        if (Accept(e)) Deliver(e);
}

bool InputSystem::Accept(const InputEvent& e) {
    if (!e.isPointer()) return true;
    bool held = IsPointerDown(e.pointerId);
    if (e.type == InputEventType::PointerDown) {
        if (held) return false;
        // One finger at a time unless multi-touch is on.
        return Application::multiTouchEnabled() || _pointers.empty();
    }
    return held;  // moves and releases of pointers the game never saw pressed are dropped
}

void InputSystem::Deliver(const InputEvent& e) {
    if (_record.is_open()) _record << FormatInputLine(Time::unscaledTime(), e) << '\n';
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
            if (!Contains(_keysHeld, e.key)) _keysHeld.push_back(e.key);
            _keysDown.push_back(e.key);
            break;
        case InputEventType::KeyUp:
            std::erase(_keysHeld, e.key);
            _keysUp.push_back(e.key);
            break;
        case InputEventType::Focus:
            Engine::Current()->QueueFocusChange(e.focused);
            return;
    }
    if (e.isPointer())
        pointerEvent.Invoke(e);
    else
        keyEvent.Invoke(e);
}

bool StartScriptedInput(InputSystem& input, const std::optional<std::string>& script,
                        const std::optional<std::string>& record, std::string& error) {
    if (script) {
        try {
            input.Play(LoadInputScript(*script));
        } catch (const InputScriptError& e) {
            error = std::string("bad input script ") + e.what();
            return false;
        }
    }
    return !record || input.StartRecording(*record, error);
}

}  // namespace engine::input
