// libFuzzer target for saved values as the game uses them: the input is the text of
// PlayerData.sav, UserInventory.sav, AdsDataContainer.sav and PlayedLevels.sav (split at NUL
// bytes; a missing part leaves that file out). Each run loads them into the real profile, lets
// the real level loader pick and place a level of the real level order, builds the level
// analytics, pays the level's reward, records its stars, chooses the first listed level again,
// raises the level, saves, and loads the saved files again: nothing may crash,
// and what was saved must load without being set aside. The levels placed are light copies of
// the real ones (their GameLevel with its reward and stars, without heroes and objects), so a
// run takes about a millisecond instead of building physics and navigation.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SourceTree.h"
#include "game/Analytics/Payloads/FinishLevelEventPayload.h"
#include "game/Analytics/Payloads/StartLevelEventPayload.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Loaders/LevelNames.h"
#include "game/Infrastructure/Loaders/ResourceLoader.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"
#include "game/Reward/GameRewardService.h"
#include "game/Reward/RewardConfig.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace {
namespace fs = std::filesystem;
using com::velmoor::ads::Runtime::Data::AdsDataContainer;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserInventory;

constexpr const char* kFiles[] = {"PlayerData.sav", "UserInventory.sav", "AdsDataContainer.sav",
                                  "PlayedLevels.sav"};

// Serves, for each level of the order, a template holding only the real level's GameLevel
// values; any other path is a fault of the loader.
class LightLevels : public Infrastructure::Loaders::IResourceLoader {
public:
    void Add(engine::Scene& scene, const std::string& name, const Game::Levels::GameLevel& real) {
        engine::GameObject& root = scene.CreateGameObject(name);
        auto& level = root.AddComponent<Game::Levels::GameLevel>();
        level.reward = real.reward;
        level.stars = real.stars;
        _templates[Infrastructure::Loaders::LevelNames::kLevelsFolder + name] = &root;
    }
    engine::GameObject* LoadObject(const std::string& path) override {
        auto it = _templates.find(path);
        if (it == _templates.end()) std::abort();
        return it->second;
    }

private:
    std::map<std::string, engine::GameObject*> _templates;
};

// One headless engine over the real assets for the whole fuzzing run, with an empty scene
// to place levels in.
struct FuzzGame {
    FuzzGame() {
        engine::Log::SetConsoleEnabled(false);
        // Every save flushes to disk; in memory (tmpfs) that costs nothing, so runs stay fast.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        dataDir = base / ("lanternfall-fuzz-save-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::EngineSettings settings;
        settings.headless = true;
        settings.dataPath = dataDir;
        settings.assetsPath = engine::SourceAssetsDir();
        settings.logToFile = false;
        engine.emplace(settings);
        engine::AssetDatabase::Install(*engine);
        engine->scenes().Register("FuzzLevels", engine::SceneDescription{nullptr, [](engine::Scene&) {}});
        engine->scenes().LoadScene("FuzzLevels");
        engine->Frame(1.0 / 60);
        order = std::dynamic_pointer_cast<Game::Levels::LevelsOrderConfig>(
            engine::Resources::LoadConfig("LevelsOrderConfig"));
        if (!order) std::abort();
        Infrastructure::Loaders::ResourceLoader real;
        for (const std::string& name : order->levelsOrder) {
            auto* level =
                real.Load<Game::Levels::GameLevel>(Infrastructure::Loaders::LevelNames::kLevelsFolder + name);
            if (!level) std::abort();
            levels.Add(*engine->scenes().activeScene(), name, *level);
        }
    }
    ~FuzzGame() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    fs::path dataDir;
    std::optional<engine::Engine> engine;
    std::shared_ptr<Game::Levels::LevelsOrderConfig> order;
    LightLevels levels;
};

void WriteSaves(const fs::path& saves, std::string_view input) {
    fs::remove_all(saves);
    fs::create_directories(saves);
    for (const char* file : kFiles) {
        const size_t end = std::min(input.find('\0'), input.size());
        if (!input.empty()) std::ofstream(saves / file, std::ios::binary) << input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
    }
}

size_t SetAsideFiles(const fs::path& saves) {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(saves))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

void Play(FuzzGame& game) {
    DataContainer data;
    Infrastructure::UserProfile::ExtendedUserProfile profile(data);
    data.Get<AdsDataContainer>();
    Game::Levels::Progress::LevelProgress progress(data, profile, game.order);
    // A fresh loader per run, as at every launch.
    Infrastructure::Loaders::LevelLoader loader(game.order, game.levels, profile, progress);
    Game::Levels::GameLevel* level = loader.Load().GetResult();
    if (!level) std::abort();
    Analytics::Payloads::StartLevelEventPayload(profile, loader).Get();
    profile.SetLastLevelResult("win");
    profile.SetLastLevelProgress(1);
    Analytics::Payloads::FinishLevelEventPayload(profile, loader).Get();
    Reward::GameRewardService rewards(profile);
    if (level->reward) rewards.GiveReward(level->reward->resourceType, level->reward->amount);
    progress.RecordWin(level->stars ? level->stars->GetStars(1) : 0);
    // A replay of the first level the screen lists places a level of the order, or nothing.
    engine::PlayerLoop::DestroyNow(level->gameObject());
    if (progress.Choose(0)) {
        Game::Levels::GameLevel* replayed = loader.Load().GetResult();
        if (!replayed || game.order->IndexOf(replayed->gameObject().name()) < 0) std::abort();
        engine::PlayerLoop::DestroyNow(replayed->gameObject());
    }
    progress.Next();
    data.Save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static FuzzGame game;
    const fs::path saves = engine::Application::persistentDataPath() / "Saves";
    WriteSaves(saves, std::string_view(reinterpret_cast<const char*>(bytes), size));
    Play(game);
    // What the game saved loads as it is: the reload sets no file aside as unreadable.
    const size_t setAside = SetAsideFiles(saves);
    {
        DataContainer again;
        again.Get<UserInventory>();
        again.Get<PlayerData>();
        again.Get<AdsDataContainer>();
        again.Get<Game::Levels::Progress::PlayedLevels>();
    }
    if (SetAsideFiles(saves) != setAside) std::abort();
    return 0;
}
