#include "engine/platform/FrameLoop.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdlib>
#include <utility>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    std::function<void(bool)> visibility;
};

BrowserLoop* g_loop = nullptr;

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) {
        // The page counts frames: its tests wait on the game's clock, not on wall-clock time.
        EM_ASM({
            if (Module["lanternfallFrameDone"]) Module["lanternfallFrameDone"]();
        });
        return;
    }
    emscripten_cancel_main_loop();
    g_loop = nullptr;
    const int code = loop->finish();
    delete loop;
    std::exit(code);
}

}  // namespace

// Called by the page (web/page/page.js) when it is hidden, before it pauses the loop, and
// when it shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void lanternfall_page_visibility(int visible) {
    if (!g_loop) return;
    if (g_loop->visibility) g_loop->visibility(visible != 0);
    if (!visible) BrowserFrame(g_loop);
}

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool handToBrowser,
                 std::function<void(bool)> visibility) {
    if (!handToBrowser) {
        while (frame()) {
        }
        return finish();
    }
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish), std::move(visibility)};
    g_loop = loop;
    // fps 0: the browser's animation frame paces the game. The call does not return: the
    // caller's stack is kept for the frames to come.
    emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 1);
    return 0;
}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool, std::function<void(bool)>) {
    while (frame()) {
    }
    return finish();
}

#endif

}  // namespace engine
