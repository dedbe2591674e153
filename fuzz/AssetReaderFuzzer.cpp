// libFuzzer target for the asset reader: the first byte picks what the rest is (a prefab, a
// configuration asset, a scene, an animation clip, an animator controller or the project
// settings), which is written into a copy of the game's assets folder and loaded from there,
// so references to the real prefabs, configurations and clips resolve. Any text must load or
// fail with AssetError; nothing else may escape, crash or leak.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/AnimationAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SourceTree.h"

namespace {
namespace fs = std::filesystem;

enum class Kind : uint8_t { Prefab, Config, Scene, Clip, Controller, Project, Count };

struct Assets {
    Assets() {
        engine::Log::SetConsoleEnabled(false);
        root = fs::temp_directory_path() / ("lanternfall-fuzz-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(engine::SourceAssetsDir(), root / "assets", fs::copy_options::recursive);
        fs::create_directories(root / "data");
        projectFile = root / "assets/project/ProjectSettings.json";
        std::ifstream in(projectFile, std::ios::binary);
        project.assign(std::istreambuf_iterator<char>(in), {});
        engine::EngineSettings settings;
        settings.headless = true;
        settings.dataPath = root / "data";
        settings.assetsPath = root / "assets";
        settings.logToFile = false;
        engine.emplace(settings);
        db = &engine::AssetDatabase::Install(*engine);
    }
    ~Assets() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
    fs::path projectFile;
    std::string project;
    std::optional<engine::Engine> engine;
    engine::AssetDatabase* db = nullptr;
};

void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void Load(Assets& assets, Kind kind, std::string_view text) {
    const fs::path dir = assets.root / "assets";
    switch (kind) {
        case Kind::Prefab:
            Write(dir / "resources/fuzz/Target.json", text);
            assets.db->LoadPrefab("fuzz/Target");
            break;
        case Kind::Config:
            Write(dir / "configs/FuzzTarget.json", text);
            assets.db->LoadConfig("FuzzTarget");
            break;
        case Kind::Scene:
            Write(dir / "scenes/FuzzTarget.json", text);
            assets.db->LoadScene("FuzzTarget");
            break;
        case Kind::Clip:
            Write(dir / "animation/fuzz/target.json", text);
            engine::AnimationAssets::LoadClip("fuzz/target");
            break;
        case Kind::Controller:
            Write(dir / "animation/fuzz/target.json", text);
            engine::AnimationAssets::LoadController("fuzz/target");
            break;
        case Kind::Project:
            Write(assets.projectFile, text);
            assets.db->LoadProject();
            break;
        case Kind::Count:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Assets assets;
    if (size == 0) return 0;
    const auto kind = static_cast<Kind>(data[0] % static_cast<uint8_t>(Kind::Count));
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        Load(assets, kind, text);
    } catch (const engine::AssetError&) {
    }
    // Every run starts from the real folder with nothing parsed.
    if (kind == Kind::Project) Write(assets.projectFile, assets.project);
    assets.db->Clear();
    engine::AnimationAssets::ClearCache();
    return 0;
}
