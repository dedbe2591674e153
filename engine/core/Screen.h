#pragma once

namespace engine {

// Size of the game's drawing surface in pixels (the window, or --size when headless).
class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width;
        s_height = height;
    }

private:
    static inline int s_width = kDefaultWidth;
    static inline int s_height = kDefaultHeight;
};

}  // namespace engine
