#include "game/Infrastructure/Loaders/SceneLoader.h"

#include "engine/core/Engine.h"

namespace Infrastructure::Loaders {

namespace {

using Operation = std::shared_ptr<engine::AsyncOperation>;

// Watches the load once per frame and finishes the result when the load reaches 0.9, the
// point at which the engine holds it for activation.
engine::Task<> WatchLoad(Operation operation, std::shared_ptr<engine::TaskCompletionSource<Operation>> result,
                         std::shared_ptr<bool> finished) {
    while (!operation->isDone() && !*finished) {
        if (operation->progress() >= 0.9f) {
            *finished = true;
            result->SetResult(operation);
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

engine::Task<Operation> SceneLoader::Load(std::string sceneName, LoadSceneMode /*mode*/) {
    auto result = std::make_shared<engine::TaskCompletionSource<Operation>>();
    engine::Task<Operation> task = result->task();
    Operation operation = engine::Engine::Current()->scenes().LoadSceneAsync(sceneName);
    operation->allowSceneActivation = false;
    WatchLoad(operation, result, std::make_shared<bool>(false)).Forget();
    return task;
}

}  // namespace Infrastructure::Loaders
