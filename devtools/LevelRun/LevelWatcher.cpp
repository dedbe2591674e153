/*
 * Polls the level's files from Tick and turns a settled change into either a reload or a refusal.
 * Each look refreshes the watched list, notes the time of a change in _changedAt and, after enough
 * quiet, calls Reload. Reload evicts the cached assets and has Check load them anew: problems put
 * the old assets back and go to Refuse, otherwise the camera's framing is kept and the game scene
 * is loaded again. OnSceneStarted then hands that framing to the new scene. Initialize has to run
 * before Tick does any work, and Dispose ends it.
 */
#include "devtools/LevelRun/LevelWatcher.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Loaders/LevelNames.h"
#include "game/Infrastructure/Scenes.h"

namespace Infrastructure::Development {

using Game::CameraLogic::CameraFollow;
using Game::CameraLogic::CameraFramingHold;

LevelWatcher::LevelWatcher(DevelopmentLevel& level,
                           Game::SceneTransition::SceneTransitionController& transition)
    : _level(level), _transition(&transition) {}

void LevelWatcher::Initialize() {
    _files = std::make_unique<engine::FileWatcher>();
    engine::Engine::Current()->scenes().sceneStarted.Subscribe(this, &LevelWatcher::OnSceneStarted);
    engine::Log::Info("Watching level '{}' for changes ({})", _level.Name(),
                      _files->notifies() ? "inotify" : "polling");
}

void LevelWatcher::Dispose() {
    // The engine may already be gone at this point, and then there is nothing left to unsubscribe
    // from.
    if (engine::Engine* engine = engine::Engine::Current())
        engine->scenes().sceneStarted.Unsubscribe(this, &LevelWatcher::OnSceneStarted);
    _panel.Hide();
    // Tick returns at once while _files is null, so a late tick after this does nothing.
    _files.reset();
}

// The loaded name wins over the requested one, so the watcher follows a run that has moved on to
// another level; before the first load the requested name stands in.
std::string LevelWatcher::LevelPath() const {
    const std::string& loaded = _level.LoadedName();
    return Loaders::LevelNames::kLevelsFolder + (loaded.empty() ? _level.Name() : loaded);
}

void LevelWatcher::Tick() {
    const double now = engine::Time::unscaledTime();
    if (!_files || now < _nextLook) return;
    // With looks 0.1 s apart and 0.15 s of quiet needed, a change seen at 10.0 is too fresh at
    // 10.1 and reloads at 10.2. A further write seen at 10.1 moves that to 10.3.
    _nextLook = now + kLookInterval;
    FollowLevelFiles();
    // An editor's save may come in several writes: reload once they have settled.
    if (!_files->TakeChanges().empty()) _changedAt = now;
    if (!_changedAt || now - *_changedAt < kSettleTime) return;
    auto* transition = _transition.Get();
    if (engine::Engine::Current()->scenes().pendingLoad() || (transition && transition->IsRunning()))
        return;  // a scene load is under way; the change is taken up after it
    // Cleared before the reload, so a refused change is not checked again at every look but waits
    // for the next write.
    _changedAt.reset();
    Reload();
}

// The level may have changed (next) and its files with each reload.
void LevelWatcher::FollowLevelFiles() {
    auto& assets = engine::AssetDatabase::Current();
    std::vector<std::string> files =
        assets.FilesUsedBy(engine::AssetDatabase::FileName("resources", LevelPath()));
    // Without these, a file that just the refused version uses would go unwatched, and correcting
    // it would not trigger another try.
    for (const std::string& file : _refusedFiles)
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    // The file watcher is set up again only when the list differs, not at every look.
    if (files == _watchedFiles) return;
    _watchedFiles = std::move(files);
    std::vector<std::filesystem::path> paths;
    for (const std::string& file : _watchedFiles) paths.push_back(assets.root() / file);
    _files->SetFiles(paths);
}

void LevelWatcher::Reload() {
    auto& assets = engine::AssetDatabase::Current();
    const std::string path = LevelPath();
    const std::string file = engine::AssetDatabase::FileName("resources", path);
    // Evicting comes before Check so that validation does not meet the cached assets; `running`
    // keeps the old ones for Restore.
    engine::AssetDatabase::Evicted running = assets.Evict(assets.FilesUsedBy(file));
    const std::vector<engine::AssetProblem> problems = Check(path);
    if (!problems.empty()) {
        // Taken before Restore, while the refused version is still the one in the database.
        _refusedFiles = assets.FilesUsedBy(file);
        assets.Restore(std::move(running));
        Refuse(problems);
        return;
    }
    // The running level is a copy: the old templates in `running` can go now.
    _refusedFiles.clear();
    _panel.Hide();
    // Has to come before LoadScene, since it reads the camera of the scene that is about to go.
    KeepFraming();
    ++_reloads;
    engine::Log::Info("Level '{}' changed on disk; reloading it", path);
    if (auto* transition = _transition.Get()) transition->LoadScene(Infrastructure::Scenes::Game);
}

std::vector<engine::AssetProblem> LevelWatcher::Check(const std::string& path) {
    auto& assets = engine::AssetDatabase::Current();
    const std::string file = engine::AssetDatabase::FileName("resources", path);
    std::vector<engine::AssetProblem> level = engine::ValidateResource(assets, path).problems;
    if (level.empty()) {
        // The validator knows nothing wrong here, so the remaining demand is checked on the loaded
        // prefab itself.
        engine::GameObject* root = assets.LoadPrefab(path);
        if (!root || !root->GetComponent<Game::Levels::GameLevel>())
            level.push_back({file, "", "a level needs a GameLevel component on its root object"});
        return level;
    }
    // A nested prefab or a configuration asset at fault is named in the level's messages
    // by its first problem only: its own messages come first, all of them.
    std::vector<engine::AssetProblem> problems;
    auto add = [&problems](const engine::AssetProblem& problem) {
        if (std::find(problems.begin(), problems.end(), problem) == problems.end())
            problems.push_back(problem);
    };
    // "resources/prefabs/Hero.json" in folder "resources/" is the asset path "prefabs/Hero".
    auto pathIn = [](const std::string& used, const std::string& folder) -> std::optional<std::string> {
        if (used.rfind(folder, 0) != 0) return std::nullopt;
        // The example has 27 characters: less 10 for the folder and 5 for the extension leaves the
        // 12 of "prefabs/Hero". The ending is not tested, so the files used have to end in
        // ".json".
        return used.substr(folder.size(), used.size() - folder.size() - std::string(".json").size());
    };
    for (const std::string& used : assets.FilesUsedBy(file)) {
        if (used == file) continue;
        // The try sits inside the loop so that one file that throws does not hide the messages of
        // the files after it. A configuration asset is checked by loading it.
        try {
            if (auto resource = pathIn(used, "resources/"))
                for (const auto& problem : engine::ValidateResource(assets, *resource).problems) add(problem);
            else if (auto config = pathIn(used, "configs/"))
                assets.LoadConfig(*config);
        } catch (const engine::AssetError& e) {
            for (const auto& problem : e.problems()) add(problem);
        }
    }
    for (const auto& problem : level) add(problem);
    return problems;
}

void LevelWatcher::Refuse(const std::vector<engine::AssetProblem>& problems) {
    ++_refusals;
    const std::string& loaded = _level.LoadedName();
    const std::string title = "Level '" + (loaded.empty() ? _level.Name() : loaded) +
                              "' was not reloaded: the change does not validate. The level keeps running.";
    std::string messages;
    engine::Log::Error("{}", title);
    for (const engine::AssetProblem& problem : problems) {
        engine::Log::Error("{}", problem.ToString());
        messages += problem.ToString() + "\n\n";
    }
    _panel.Show(title, messages);
}

// The camera of the scene going away: where it stands and how wide it sees.
void LevelWatcher::KeepFraming() {
    // Reset first, so a scene without a CameraFollow cannot pass on the framing of an earlier
    // reload.
    _framing.reset();
    engine::Scene* scene = engine::Engine::Current()->scenes().activeScene();
    auto* follow = scene ? scene->FindObjectOfType<CameraFollow>() : nullptr;
    if (!follow) return;
    CameraFramingHold::Framing framing;
    framing.position = follow->transform().position();
    framing.rotation = follow->transform().rotation();
    if (auto* camera = follow->gameObject().GetComponent<engine::Camera>())
        framing.fieldOfView = camera->FieldOfView();
    _framing = framing;
}

// After the new scene's start hooks have loaded the level, so the hold's object comes
// after the level's.
void LevelWatcher::OnSceneStarted(engine::Scene& scene) {
    // No framing means that this start does not follow a reload. A different scene leaves the
    // framing waiting for the game scene.
    if (!_framing || scene.name() != Infrastructure::Scenes::Game) return;
    auto* follow = scene.FindObjectOfType<CameraFollow>();
    if (follow) {
        auto& hold = engine::GameObject::Create("CameraFramingHold").AddComponent<CameraFramingHold>();
        hold.framing = *_framing;
        hold.follow = follow;
    }
    // Used up even when no camera was found, so a later restart does not get an old framing.
    _framing.reset();
}

}  // namespace Infrastructure::Development
