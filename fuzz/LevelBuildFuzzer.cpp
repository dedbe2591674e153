// libFuzzer target for building a level from its asset: the input is written as a level of
// a copy of the game's assets folder, loaded, and if it loads, placed in a scene, where its
// navigation surface bakes (within the bake's cell limit), then destroyed. Loading must
// succeed or fail with AssetError; placing and baking must never crash or run unbounded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SourceTree.h"
#include "engine/testing/HeadlessWorld.h"

namespace {
namespace fs = std::filesystem;

struct Level {
    Level() {
        engine::Log::SetConsoleEnabled(false);
        root = fs::temp_directory_path() / ("lanternfall-fuzz-level-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(engine::SourceAssetsDir(), root / "assets", fs::copy_options::recursive);
        engine::EngineSettings settings;
        settings.headless = true;
        settings.assetsPath = root / "assets";
        settings.logToFile = false;
        world.emplace(settings);
        world->LoadScene("Fuzz", [](engine::Scene&) {});
    }
    ~Level() {
        world.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    std::optional<engine::testing::HeadlessWorld> world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Level level;
    std::ofstream(level.root / "assets/resources/levels/Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto& db = engine::AssetDatabase::Current();
    try {
        if (engine::GameObject* prefab = db.LoadPrefab("levels/Fuzz")) {
            engine::GameObject& placed = engine::Instantiate(*prefab);
            engine::Destroy(placed);
        }
    } catch (const engine::AssetError&) {
    }
    level.world->Step();
    db.Clear();
    return 0;
}
