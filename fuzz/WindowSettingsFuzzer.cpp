// libFuzzer target for the window settings file: any bytes load (defaults for what is
// wrong), the loaded size is within its bounds, and what loads saves and loads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/WindowSettings.h"
#include "fuzz/FuzzFolder.h"

namespace {
namespace fs = std::filesystem;

bool InBounds(const engine::WindowSettings& s) {
    using W = engine::WindowSettings;
    return s.width >= W::kMinSize && s.width <= W::kMaxSize && s.height >= W::kMinSize &&
           s.height <= W::kMaxSize && s.x.has_value() == s.y.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder("window");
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
