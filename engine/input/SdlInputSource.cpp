/*
 * Translates SDL events into the game's events and queues them on the input system, which applies
 * them later in its own phase. HandleSdlEvent is the entry point: it converts coordinates and key
 * names, gets pointer ids from PointerForFinger and passes controller events to
 * HandleControllerEvent. Two slot tables, _fingers and _controllers, map SDL's ids to small
 * pointer and pad numbers. The slot's index is the number, so freed slots are marked and reused,
 * not erased. Controller events count only once EnableGamepads has succeeded, and ClosePads undoes
 * that.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"

namespace engine::input {
namespace {

// Gives the names the key queries match exactly: SDL's "Left Shift" becomes "left_shift".
std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII key names can be.
    for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Window coordinates (top-left origin, window units) to screen pixels (bottom-left origin,
// from the game's part of a framed surface).
Vector2 WindowToScreen(uint32_t windowId, float x, float y) {
    // The sizes stay 0 when the window no longer exists, and the scale then falls back to 1
    // instead of dividing by zero.
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    float sx = w > 0 ? static_cast<float>(Screen::surfaceWidth()) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(Screen::surfaceHeight()) / h : 1.0f;
    // With an 800x600 window on a 1600x1200 surface, origin 0 and height 1200, the point (100, 50)
    // becomes (200, 1100). With an origin of 200 its x would be 0, the left edge of the game.
    return {x * sx - static_cast<float>(Screen::originX()), static_cast<float>(Screen::height()) - y * sy};
}

// A press on the backdrop beside a framed game is no press in the game.
bool OnGame(Vector2 p) {
    return p.x >= 0 && p.x <= static_cast<float>(Screen::width());
}

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's axis range is -32768 to 32767, so full negative travel divides to slightly below -1
    // and needs the clamp.
    return std::clamp(SDL_GameControllerGetAxis(controller, axis) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

SdlInputSource::~SdlInputSource() {
    ClosePads();
}

void SdlInputSource::AttachWindow(Window& window) {
    _window = ScopedConnection(window.sdlEvent,
                               window.sdlEvent.Subscribe([this](const SDL_Event& e) { HandleSdlEvent(e); }));
    // The result is ignored because mouse, touch and keys work without gamepads.
    EnableGamepads();
}

bool SdlInputSource::EnableGamepads() {
    if (_gamepadsEnabled) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Gamepads are unavailable: {}", SDL_GetError());
        return false;
    }
    _gamepadsEnabled = true;
    return true;
}

// Closes the controllers before shutting down the subsystem they belong to. Clearing the flag
// makes a second call harmless and keeps the quit paired with one successful init.
void SdlInputSource::ClosePads() {
    for (Controller& c : _controllers)
        if (c.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
    _controllers.clear();
    if (_gamepadsEnabled) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _gamepadsEnabled = false;
}

void SdlInputSource::HandleControllerEvent(const SDL_Event& e) {
    auto padOf = [this](SDL_JoystickID instance) {
        for (size_t i = 0; i < _controllers.size(); ++i)
            if (_controllers[i].instance == instance) return static_cast<int>(i);
        return -1;
    };
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device, which is a device index; for the other controller events it is the
        // joystick instance id. That is why the instance has to be asked for after opening.
        SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
        if (!controller) {
            Log::Warning("Gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
            return;
        }
        SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (padOf(instance) >= 0) {  // SDL may announce a controller twice at start
            // SDL counts opens of the same controller, so this close only gives back the extra one
            // and the pad's own handle stays valid.
            SDL_GameControllerClose(controller);
            return;
        }
        // The lowest free slot is taken first. If pads 0 and 1 are connected and 0 is unplugged,
        // the next controller becomes pad 0 while pad 1 keeps its number.
        auto free =
            std::find_if(_controllers.begin(), _controllers.end(), [](auto& c) { return c.instance < 0; });
        if (free == _controllers.end()) free = _controllers.insert(_controllers.end(), Controller{});
        *free = {instance, controller};
        const int pad = static_cast<int>(free - _controllers.begin());
        const char* name = SDL_GameControllerName(controller);
        Log::Info("Gamepad {} connected: {}", pad, name ? name : "unnamed controller");
        _input.Queue(InputEvent::PadPlug(true, pad));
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
            // Resets the slot to instance -1 and a null handle without erasing it, since erasing
            // would renumber the pads after it.
            _controllers[pad] = {};
            Log::Info("Gamepad {} disconnected", pad);
            _input.Queue(InputEvent::PadPlug(false, pad));
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return;
            // Both axes are read whichever one moved, so each event holds the whole stick position
            // and InputSystem::Queue can drop the one before it. Y is negated because SDL counts
            // down as positive.
            _input.Queue(InputEvent::PadStick(pad, {AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                                    -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY)}));
            return;
        default: {
            const char* button =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // SDL returns null for a button it has no name for, and such a press is skipped.
            if (button) _input.Queue(InputEvent::PadButton(e.type == SDL_CONTROLLERBUTTONDOWN, pad, button));
            return;
        }
    }
}

// Finds the pointer id of a finger, or gives it the lowest free one when create is set. Fingers A
// and B get 0 and 1; after A lifts, a new finger C gets 0 and B stays 1. Without create an unknown
// finger yields -1, so moves and releases of a finger that went down beside the game are dropped.
int SdlInputSource::PointerForFinger(int64_t finger, bool create) {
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

void SdlInputSource::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // A release is queued even beside the game, so a drag that ends there still lifts the
            // pointer. If its press was never accepted, InputSystem::Accept drops the release.
            if (Vector2 p = WindowToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                           static_cast<float>(e.button.y));
                e.type == SDL_MOUSEBUTTONUP || OnGame(p))
                _input.Queue(InputEvent::Pointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                    0, p));
            return;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is down, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            _input.Queue(InputEvent::Pointer(InputEventType::PointerMove, 0,
                                             WindowToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                                            static_cast<float>(e.motion.y))));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger positions arrive as 0 to 1 fractions from the top left, so no window size is
            // needed: y 0.25 on a screen 1000 high becomes 750 from the bottom.
            Vector2 p{e.tfinger.x * Screen::surfaceWidth() - static_cast<float>(Screen::originX()),
                      (1.0f - e.tfinger.y) * Screen::height()};
            if (e.type == SDL_FINGERDOWN && !OnGame(p)) return;
            int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            auto type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                        : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                 : InputEventType::PointerMove;
            // The slot is freed at once, but the id already read still goes out with the release.
            // A new finger may reuse it in the same frame, as its press is queued behind this
            // release.
            if (e.type == SDL_FINGERUP) _fingers[id] = -1;
            _input.Queue(InputEvent::Pointer(type, id, p));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat would otherwise show up as a new press in GetKeyDown while the key is
            // held.
            if (e.key.repeat) return;
            _input.Queue(InputEvent::Key(e.type == SDL_KEYDOWN, KeyName(e.key.keysym.sym)));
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
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _input.Queue(InputEvent::Focus(true));
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _input.Queue(InputEvent::Focus(false));
            return;
        default:
            return;
    }
}

}  // namespace engine::input
