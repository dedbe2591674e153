#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/SceneManager.h"

namespace Infrastructure::Loaders {

// The engine loads in single mode only: the new scene replaces every loaded one.
enum class LoadSceneMode { Single };

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    // Completes once the scene is loaded and waiting for its activation, which the
    // caller allows on the returned operation.
    virtual engine::Task<std::shared_ptr<engine::AsyncOperation>> Load(std::string sceneName,
                                                                       LoadSceneMode mode) = 0;
};

}  // namespace Infrastructure::Loaders
