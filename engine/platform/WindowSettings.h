#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The window's place between runs: its windowed size and position and whether it was
// fullscreen, kept in a small JSON file in the data folder. The file is outside input: a
// missing file gives the defaults, a bad one the defaults for what is wrong in it (with a
// warning naming the file), never an error.
struct WindowSettings {
    static constexpr const char* kFileName = "window.json";
    static constexpr int kMinSize = 240;      // pixels; smaller would not show the HUD
    static constexpr int kMaxSize = 8192;     // pixels; a frame beyond takes seconds to draw
    static constexpr int kMaxOffset = 65536;  // a position beyond is no desktop's

    int width = 540;
    int height = 960;
    std::optional<int> x, y;  // none: centred on the display
    bool fullscreen = false;

    // These settings with the size clamped to a display of the given size (and never below
    // kMinSize, the HUD's least); a saved size can come from a larger display, or be forged.
    WindowSettings FitTo(int displayWidth, int displayHeight) const;

    static WindowSettings Load(const std::filesystem::path& file);
    // Replaces the file atomically (a half-written file never takes its place); false
    // with error set when it cannot.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace engine
