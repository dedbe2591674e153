/*
 * Opens an SDL window with an OpenGL ES context, keeps the engine's idea of the drawing surface in
 * step with it, and passes its events on. Open builds everything in order: video subsystem, fitted
 * size, driver check, GL attributes, window, context, then vertical sync and fullscreen. From then
 * on PollEvents drives the state: the fullscreen keys go to SetFullscreen, and size or position
 * events update the surface and the remembered windowed place. That place, _windowed, is what
 * leaving fullscreen restores and what CurrentSettings reports.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

// Whether a window at this place would show on some display.
bool OnSomeDisplay(int x, int y, int width, int height) {
    // An overlap of at least 64 x 64 on a single display is required, so that enough of the window
    // shows to be grabbed. At x = 1900 on a lone display 1920 wide only 20 columns would show, and
    // the answer is false.
    SDL_Rect window{x, y, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display, overlap;
        if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_IntersectRect(&window, &display, &overlap) &&
            overlap.w >= 64 && overlap.h >= 64)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    return Open(title, settings, error);
}

std::unique_ptr<Window> Window::Open(const std::string& title, const WindowSettings& asked,
                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // The fixed limit holds only if the display's usable area cannot be read; otherwise the next
    // statement fits the asked size again, to that area of display 0.
    WindowSettings settings = asked.FitTo(WindowSettings::kMaxSize, WindowSettings::kMaxSize);
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0)
        settings = asked.FitTo(usable.w, usable.h);
    if (settings.width != asked.width || settings.height != asked.height)
        Log::Info("The window of {} x {} does not fit the display; it opens at {} x {}", asked.width,
                  asked.height, settings.width, settings.height);
    const int width = settings.width, height = settings.height;
    // Without a display SDL falls back to drivers that show nothing; only use them when
    // asked for (SDL_VIDEODRIVER=offscreen renders real frames for screenshots and tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    // A non-empty SDL_VIDEODRIVER lets any driver through. Without it only the three drivers that
    // really show a window are accepted, and a missing driver name counts as none.
    if ((!requested || !*requested) && name != "x11" && name != "wayland" && name != "emscripten") {
        error = "no display found (SDL offers only the '" + name + "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    std::unique_ptr<Window> w(new Window());
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // Both coordinates must be present and on a display; otherwise x and y stay centred together.
    if (settings.x && settings.y && OnSomeDisplay(*settings.x, *settings.y, width, height)) {
        x = *settings.x;
        y = *settings.y;
    }
    w->_window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->_window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(w->_window);
        w->_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set,
    // so this cannot move further up.
    w->SetVSync(Application::vSync());
    // Records the place SDL really gave the window, which may differ from the one asked for,
    // before fullscreen can hide it.
    w->RememberWindowedPlace();
    if (settings.fullscreen) w->SetFullscreen(true);
    // SetFullscreen reports the surface only when it switches, so a windowed start, or a failed
    // switch, relies on this call.
    w->SurfaceChanged();
    return w;
}

// The context goes before the window it draws to, and the video subsystem last.
Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// _vsync keeps what was asked for, whether or not the driver accepted it, so ApplySettings does
// not try again at each call.
void Window::SetVSync(bool on) {
    _vsync = on;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::ApplySettings() {
    if (Application::vSync() != _vsync) SetVSync(Application::vSync());
}

// Counts pixels, not window units: with high DPI allowed, a window 540 units wide can have 1080
// pixels to draw.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}
int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::SurfaceChanged() {
    Screen::SetSurface(drawableWidth(), drawableHeight());
}

// Skips fullscreen, maximized and minimized states, so _windowed keeps the last ordinary size and
// position to return to.
void Window::RememberWindowedPlace() {
    if (_fullscreen || (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
    int x = 0, y = 0;
    SDL_GetWindowSize(_window, &_windowed.width, &_windowed.height);
    SDL_GetWindowPosition(_window, &x, &y);
    _windowed.x = x;
    _windowed.y = y;
}

void Window::SetFullscreen(bool on) {
    if (on == _fullscreen) return;
    // Must run before the switch, since afterwards the window's size is the display's.
    if (on) RememberWindowedPlace();
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // On failure _fullscreen stays as it was, matching the window, and the next key press can
        // try again.
        Log::Warning("Fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
        return;
    }
    _fullscreen = on;
    // Back in a window: put it where it was, at its size. Some video drivers leave the
    // window at the display's size, and the size the game lays out for is read right after.
    if (!on) {
        SDL_SetWindowSize(_window, _windowed.width, _windowed.height);
        if (_windowed.x && _windowed.y) SDL_SetWindowPosition(_window, *_windowed.x, *_windowed.y);
    }
    SurfaceChanged();
}

// The fullscreen flag is filled in here because _windowed tracks only size and position.
WindowSettings Window::CurrentSettings() const {
    WindowSettings settings = _windowed;
    settings.fullscreen = _fullscreen;
    return settings;
}

// Changes _swallowReturnUp as it answers, so it must see each event once and in order. F11 is
// taken on press and release alike.
bool Window::IsFullscreenKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F11) return true;
    if (key != SDLK_RETURN && key != SDLK_KP_ENTER) return false;
    // Alt+Enter: the Enter's release is taken too, so the game never sees half a press.
    if (e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_ALT)) {
        _swallowReturnUp = true;
        return true;
    }
    // Alt is not checked here: it may be let go before Enter, and the release still belongs to the
    // press that was taken.
    if (e.type == SDL_KEYUP && _swallowReturnUp) {
        _swallowReturnUp = false;
        return true;
    }
    return false;
}

void Window::PollEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (IsFullscreenKey(e)) {
            // Holding the key sends repeated presses; only the first toggles, but the repeats and
            // the release are still kept from sdlEvent.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) SetFullscreen(!_fullscreen);
            continue;
        }
        switch (e.type) {
            case SDL_QUIT:
                _closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.QueueFocusChange(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.QueueFocusChange(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SurfaceChanged();
                // Events caused by entering fullscreen arrive after _fullscreen is set, so they do
                // not overwrite the remembered place.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                    RememberWindowedPlace();
                break;
            default:
                break;
        }
        sdlEvent.Invoke(e);
    }
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
