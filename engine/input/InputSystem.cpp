#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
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

// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin,
// from the game's part of a framed surface).
Vector2 WindowToScreen(uint32_t windowId, float x, float y) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    float sx = w > 0 ? static_cast<float>(Screen::surfaceWidth()) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(Screen::surfaceHeight()) / h : 1.0f;
    return {x * sx - static_cast<float>(Screen::originX()), static_cast<float>(Screen::height()) - y * sy};
}

// A press on the backdrop beside a framed game is no press in the game.
bool OnGame(Vector2 p) {
    return p.x >= 0 && p.x <= static_cast<float>(Screen::width());
}

// Events a little before the clock still count as due (the clock sums float deltas).
constexpr double kTimeSlack = 1e-6;

// A resting stick jitters a little; only a clear push says the player took the pad.
constexpr float kStickTakesOver = 0.5f;

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

InputSystem::InputSystem() {
    Engine::Current()->AddHook(FramePhase::PlatformEvents, [this] { OnPlatformEvents(); });
}

InputSystem::~InputSystem() {
    StopRecording();
    ClosePads();
}

void InputSystem::Queue(InputEvent e) {
    // A stick sends one event per axis and per tiny move: the frame needs its last position.
    if (e.type == InputEventType::PadStick && !_queued.empty() &&
        _queued.back().type == InputEventType::PadStick && _queued.back().pad == e.pad) {
        _queued.back() = std::move(e);
        return;
    }
    _queued.push_back(std::move(e));
}

void InputSystem::AttachWindow(Window& window) {
    _window = ScopedConnection(window.sdlEvent,
                               window.sdlEvent.Subscribe([this](const SDL_Event& e) { HandleSdlEvent(e); }));
    EnableGamepads();
}

bool InputSystem::EnableGamepads() {
    if (_gamepadsEnabled) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Gamepads are unavailable: {}", SDL_GetError());
        return false;
    }
    _gamepadsEnabled = true;
    return true;
}

void InputSystem::ClosePads() {
    for (Controller& c : _controllers)
        if (c.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
    _controllers.clear();
    if (_gamepadsEnabled) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _gamepadsEnabled = false;
}

void InputSystem::HandleControllerEvent(const SDL_Event& e) {
    auto padOf = [this](SDL_JoystickID instance) {
        for (size_t i = 0; i < _controllers.size(); ++i)
            if (_controllers[i].instance == instance) return static_cast<int>(i);
        return -1;
    };
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) {
            Log::Warning("Gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
            return;
        }
        SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (padOf(instance) >= 0) {  // SDL may announce a controller twice at start
            SDL_GameControllerClose(controller);
            return;
        }
        auto free =
            std::find_if(_controllers.begin(), _controllers.end(), [](auto& c) { return c.instance < 0; });
        if (free == _controllers.end()) free = _controllers.insert(_controllers.end(), Controller{});
        *free = {instance, controller};
        const int pad = static_cast<int>(free - _controllers.begin());
        const char* name = SDL_GameControllerName(controller);
        Log::Info("Gamepad {} connected: {}", pad, name ? name : "unnamed controller");
        Queue(InputEvent::PadPlug(true, pad));
        return;
    }
    const int pad = padOf(e.type == SDL_CONTROLLERDEVICEREMOVED ? e.cdevice.which
                          : e.type == SDL_CONTROLLERAXISMOTION  ? e.caxis.which
                                                                : e.cbutton.which);
    if (pad < 0) return;
    auto* controller = static_cast<SDL_GameController*>(_controllers[pad].handle);
    switch (e.type) {
        case SDL_CONTROLLERDEVICEREMOVED:
            SDL_GameControllerClose(controller);
            _controllers[pad] = {};
            Log::Info("Gamepad {} disconnected", pad);
            Queue(InputEvent::PadPlug(false, pad));
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return;
            Queue(InputEvent::PadStick(pad, {AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                             -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY)}));
            return;
        default: {
            const char* button =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (button) Queue(InputEvent::PadButton(e.type == SDL_CONTROLLERBUTTONDOWN, pad, button));
            return;
        }
    }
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
            if (Vector2 p = WindowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                           static_cast<float>(e.button.y));
                e.type == SDL_MOUSEBUTTONUP || OnGame(p))
                Queue(InputEvent::Pointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                    0, p));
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
            Vector2 p{e.tfinger.x * Screen::surfaceWidth() - static_cast<float>(Screen::originX()),
                      (1.0f - e.tfinger.y) * Screen::height()};
            if (e.type == SDL_FINGERDOWN && !OnGame(p)) return;
            int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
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
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (_gamepadsEnabled) HandleControllerEvent(e);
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

bool InputSystem::StartRecording(const std::string& path, const ClockSetting& clock, std::string& error) {
    StopRecording();
    _record.open(path, std::ios::out | std::ios::trunc);
    if (!_record) {
        error = "cannot write the input recording " + path;
        return false;
    }
    _record << "# Lanternfall input recording: time in seconds, then the event (docs/input.md)\n"
            << FormatClockLine(clock) << '\n';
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

bool InputSystem::GetPadButton(std::string_view button) const {
    return std::any_of(_pads.begin(), _pads.end(), [&](const Pad& p) { return Contains(p.held, button); });
}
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
            if (glm::length(e.position) > kStickTakesOver) _lastDevice = InputDevice::Gamepad;
            break;
        case InputEventType::PadRemoved:
            // Unplugged mid-press: its buttons come up and its stick goes back to rest.
            if (pad == _pads.end()) return;
            for (const std::string& button : pad->held) _padUp.push_back(button);
            _pads.erase(pad);
            break;
        default:
            break;
    }
    padEvent.Invoke(e);
}

void InputSystem::Deliver(const InputEvent& e) {
    if (_record.is_open()) _record << FormatInputLine(Time::unscaledTime(), e) << '\n';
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
        default:
            break;
    }
    if (e.isPointer())
        pointerEvent.Invoke(e);
    else
        keyEvent.Invoke(e);
}

bool StartScriptedInput(InputSystem& input, const std::optional<std::string>& script,
                        const std::optional<std::string>& record, ClockSetting& clock, std::string& error) {
    if (script) {
        try {
            InputScript loaded = LoadInputScript(*script);
            ReplayClock replay = ClockForReplay(loaded, clock, *script);
            if (!replay.notice.empty()) Log::Warning("{}", replay.notice);
            clock = replay.clock;
            input.Play(std::move(loaded));
        } catch (const InputScriptError& e) {
            error = std::string("bad input script ") + e.what();
            return false;
        }
    }
    return !record || input.StartRecording(*record, clock, error);
}

}  // namespace engine::input
