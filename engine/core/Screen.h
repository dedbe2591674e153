#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Size of the game's drawing surface in pixels (the window, or --size when headless).
//
// The game is portrait: on a surface wider than kWidestAspect (a landscape monitor) it
// keeps that shape, fills the height and sits in the middle; the sides show a backdrop.
// width() and height() are the game's own part; input and drawing are in its pixels.
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    // Widest width : height the game fills (a tablet's 3 : 4).
    static constexpr float kWidestAspect = 0.75f;

    static int width() { return s_width; }
    static int height() { return s_height; }
    // The game fills exactly this size (tests, tools).
    static void SetSize(int width, int height) {
        s_width = s_surfaceWidth = width;
        s_height = s_surfaceHeight = height;
        s_originX = 0;
    }
    // The window's (or --size's) drawable size: the game takes its portrait part of it.
    static void SetSurface(int width, int height) {
        SetSize(width, height);
        const int widest = static_cast<int>(std::lround(height * kWidestAspect));
        if (width <= widest) return;
        s_width = std::max(1, widest);
        s_originX = (width - s_width) / 2;
    }
    static int surfaceWidth() { return s_surfaceWidth; }
    static int surfaceHeight() { return s_surfaceHeight; }
    // Where the game's part starts on the surface, in pixels from its left edge.
    static int originX() { return s_originX; }
    static bool isFramed() { return s_width != s_surfaceWidth || s_height != s_surfaceHeight; }

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
    static inline int s_surfaceWidth = kDefaultWidth;
    static inline int s_surfaceHeight = kDefaultHeight;
    static inline int s_originX = 0;
};

}  // namespace engine
