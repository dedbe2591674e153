// libFuzzer target for the window settings file: any bytes load (defaults for what is
// wrong), the loaded size is within its bounds, and what loads saves and loads back equal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/WindowSettings.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
    Folder() {
        engine::Log::SetConsoleEnabled(false);
        path = fs::temp_directory_path() / ("lanternfall-fuzz-window-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

bool InBounds(const engine::WindowSettings& s) {
    using W = engine::WindowSettings;
    return s.width >= W::kMinSize && s.width <= W::kMaxSize && s.height >= W::kMinSize &&
           s.height <= W::kMaxSize && s.x.has_value() == s.y.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const fs::path file = folder.path / engine::WindowSettings::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const engine::WindowSettings loaded = engine::WindowSettings::Load(file);
    if (!InBounds(loaded) || !InBounds(loaded.FitTo(1920, 1080))) std::abort();
    std::string error;
    if (!loaded.Save(file, error)) std::abort();
    if (!(engine::WindowSettings::Load(file) == loaded)) std::abort();
    return 0;
}
