// libFuzzer target for the navigation settings file: any bytes either load into settings a
// bake can use or leave the defaults, with an error line; nothing may escape.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
    Folder() {
        engine::Log::SetConsoleEnabled(false);
        path = fs::temp_directory_path() / ("lanternfall-fuzz-nav-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const fs::path file = folder.path / "navigation.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::NavMeshBuildSettings settings;
    const engine::NavMeshBuildSettings defaults;
    if (!settings.LoadFile(file)) {
        if (settings.cellSize != defaults.cellSize || settings.tileSize != defaults.tileSize) std::abort();
        return 0;
    }
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 8 ||
        settings.tileSize > 250)
        std::abort();
    return 0;
}
