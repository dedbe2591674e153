#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; only use them when
    // asked for (SDL_VIDEODRIVER=offscreen renders real frames for screenshots and tests).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    if ((!requested || !*requested) && name != "x11" && name != "wayland") {
        error = "no display found (SDL offers only the '" + name + "' video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    std::unique_ptr<Window> w(new Window());
    w->_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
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
    w->SetVSync(Application::vSync());
    Screen::SetSize(w->drawableWidth(), w->drawableHeight());
    return w;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SetVSync(bool on) {
    _vsync = on;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::ApplySettings() {
    if (Application::vSync() != _vsync) SetVSync(Application::vSync());
}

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

void Window::PollEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.QueueFocusChange(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.QueueFocusChange(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    Screen::SetSize(drawableWidth(), drawableHeight());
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
