#pragma once
#include <functional>

namespace engine {

// Runs the game's frames: frame() is called until it returns false, then finish() gives the
// process's exit code.
//
// On the desktop, and headless everywhere, this is a plain loop and RunFrameLoop returns
// finish()'s code. In the browser page the browser owns the loop: each frame is a callback of
// its animation frame (paced by the display, stopped while the tab is hidden), RunFrameLoop
// does not return to its caller (whose locals stay alive for the callbacks), and the process
// exits with finish()'s code after the last frame.
//
// A hidden page gets no more frames (and a closed one none ever): when the page is hidden,
// visibility(false) runs and then one more frame, so the game sees it lose the focus (and
// saves) before the browser stops the loop; visibility(true) runs when it shows again.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish, bool handToBrowser,
                 std::function<void(bool)> visibility = {});

// Whether a windowed run's frames come from the browser's animation frames (the page), where
// the game must neither sleep nor block between frames and passes handToBrowser.
constexpr bool BrowserPacesWindowedFrames() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
