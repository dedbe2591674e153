#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/WindowSettings.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

// The game window: SDL2 with an OpenGL ES 3.0 context, portrait by default. F11 and
// Alt+Enter toggle fullscreen (on the desktop's own resolution); on a landscape surface
// the game keeps its portrait framing (Screen).
class Window {
public:
    // Opens the window; on failure returns nullptr and sets error to one readable line.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    // The same at a remembered place; a position on no display is centred instead.
    static std::unique_ptr<Window> Open(const std::string& title, const WindowSettings& settings,
                                        std::string& error);
    ~Window();

    // Pumps SDL events: quit and focus reach the engine, the fullscreen keys are taken here;
    // every other event is also raised on sdlEvent for the input layer.
    void PollEvents(Engine& engine);
    void SetFullscreen(bool on);
    bool isFullscreen() const { return _fullscreen; }
    // The windowed size and position (kept while fullscreen) and the fullscreen state.
    WindowSettings CurrentSettings() const;
    void SwapBuffers();
    int drawableWidth() const;
    int drawableHeight() const;
    void SetVSync(bool on);
    // Follows run-time changes of Application's vertical sync setting.
    void ApplySettings();

    Event<OwnedBy<Window>, const SDL_Event&> sdlEvent;
    bool closeRequested() const { return _closeRequested; }

private:
    Window() = default;
    bool IsFullscreenKey(const SDL_Event& e);
    void RememberWindowedPlace();
    void SurfaceChanged();

    SDL_Window* _window = nullptr;
    WindowSettings _windowed;
    bool _fullscreen = false;
    bool _swallowReturnUp = false;
    void* _context = nullptr;
    bool _closeRequested = false;
    bool _vsync = true;
};

}  // namespace engine
