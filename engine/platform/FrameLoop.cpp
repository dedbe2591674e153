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
};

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
    const int code = loop->finish();
    delete loop;
    std::exit(code);
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool handToBrowser) {
    if (!handToBrowser) {
        while (frame()) {
        }
        return finish();
    }
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // fps 0: the browser's animation frame paces the game. The call does not return: the
    // caller's stack is kept for the frames to come.
    emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 1);
    return 0;
}

#else

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool) {
    while (frame()) {
    }
    return finish();
}

#endif

}  // namespace engine
