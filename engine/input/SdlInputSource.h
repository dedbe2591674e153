#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"

union SDL_Event;

namespace engine {
class Window;
}

namespace engine::input {

class InputSystem;

// The window's side of input: turns SDL's mouse, touch, key, focus and game-controller
// events into the game's input events (screen pixels, key and button names, pad numbers)
// and queues them on the input system for its next platform-events phase. It owns the
// game controllers it opened.
class SdlInputSource {
public:
    explicit SdlInputSource(InputSystem& input) : _input(input) {}
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Translates the window's SDL events from now on, game controllers included.
    void AttachWindow(Window& window);
    // Opens SDL's game-controller layer (with its built-in mapping database); controllers
    // plugged in then and later arrive as pads through HandleSdlEvent.
    bool EnableGamepads();
    void HandleSdlEvent(const SDL_Event& e);

private:
    int PointerForFinger(int64_t finger, bool create);
    void HandleControllerEvent(const SDL_Event& e);
    void ClosePads();

    InputSystem& _input;
    std::vector<int64_t> _fingers;  // SDL finger id per pointer id (-1: free)
    // Open SDL controllers: joystick instance id per pad id (-1: free).
    struct Controller {
        int32_t instance = -1;
        void* handle = nullptr;
    };
    std::vector<Controller> _controllers;
    bool _gamepadsEnabled = false;
    ScopedConnection _window;
};

}  // namespace engine::input
