#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

// The game window: SDL2 with an OpenGL ES 3.0 context, portrait by default.
class Window {
public:
    // Opens the window; on failure returns nullptr and sets error to one readable line.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();

    // Pumps SDL events: quit and focus reach the engine; every event is also raised on
    // sdlEvent for the input layer.
    void PollEvents(Engine& engine);
    void SwapBuffers();
    int drawableWidth() const;
    int drawableHeight() const;
    void SetVSync(bool on);
    // Follows run-time changes of Application's vertical sync setting.
    void ApplySettings();

    Event<const SDL_Event&> sdlEvent;
    bool closeRequested() const { return _closeRequested; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _closeRequested = false;
    bool _vsync = true;
};

}  // namespace engine
