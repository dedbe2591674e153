// libFuzzer target for the navigation settings file: any bytes either load into settings a
// bake can use or leave the defaults, with an error line; nothing may escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/nav/NavMeshBuilder.h"
#include "fuzz/FuzzFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder("nav");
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
