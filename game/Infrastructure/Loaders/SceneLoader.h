/*
 * Starts scene loads with activation held back, returning a task that a per-frame watcher
 * completes once progress reaches 0.9.
 */
#pragma once
#include "engine/di/Register.h"
#include "game/Infrastructure/Loaders/ISceneLoader.h"

namespace Infrastructure::Loaders {

class SceneLoader : public ISceneLoader {
public:
    engine::Task<std::shared_ptr<engine::AsyncOperation>> Load(std::string sceneName,
                                                               LoadSceneMode mode) override;
};
DI_REGISTER(SceneLoader, ISceneLoader);

}  // namespace Infrastructure::Loaders
