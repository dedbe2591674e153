#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/LevelRun/DevelopmentLevel.h"
#include "devtools/LevelRun/ValidationMessagePanel.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "engine/platform/FileWatcher.h"
#include "game/Game/CameraLogic/CameraFramingHold.h"
#include "game/Game/SceneTransition/SceneTransitionController.h"

namespace Infrastructure::Development {

// Watches the files of the level a development run plays (the level's file and every
// prefab and configuration asset it uses) and, once a change has settled, reloads the
// game scene the way a restart does, with the camera keeping its framing. A change that
// does not validate is refused: the validator's messages go to the log and to an on-screen
// panel, and the running level, and any restart of it, stay as they were.
class LevelWatcher : public engine::di::IInitializable,
                     public engine::di::ITickable,
                     public engine::di::IDisposable {
public:
    static constexpr double kLookInterval = 0.1;  // real seconds between looks at the files
    static constexpr double kSettleTime = 0.15;   // quiet real seconds after a change before reloading

    DI_INJECT(LevelWatcher(DevelopmentLevel& level,
                           Game::SceneTransition::SceneTransitionController& transition));

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // The asset files watched now ("resources/levels/Level_1.json", ...).
    const std::vector<std::string>& WatchedFiles() const { return _watchedFiles; }
    int ReloadCount() const { return _reloads; }
    int RefusalCount() const { return _refusals; }
    const ValidationMessagePanel& Panel() const { return _panel; }

private:
    std::string LevelPath() const;  // "levels/Level_1"
    void FollowLevelFiles();
    void Reload();
    std::vector<engine::AssetProblem> Check(const std::string& path);
    void Refuse(const std::vector<engine::AssetProblem>& problems);
    void KeepFraming();
    void OnSceneStarted(engine::Scene& scene);

    DevelopmentLevel& _level;
    engine::Ref<Game::SceneTransition::SceneTransitionController> _transition;
    std::unique_ptr<engine::FileWatcher> _files;
    std::vector<std::string> _watchedFiles;
    // Files a refused change used that the running level does not: fixing one retries.
    std::vector<std::string> _refusedFiles;
    ValidationMessagePanel _panel;
    std::optional<Game::CameraLogic::CameraFramingHold::Framing> _framing;
    double _nextLook = 0;
    std::optional<double> _changedAt;
    int _reloads = 0;
    int _refusals = 0;
};
DI_REGISTER(LevelWatcher, engine::di::IInitializable, engine::di::ITickable, engine::di::IDisposable);

}  // namespace Infrastructure::Development
