#pragma once
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Hooks.h"
#include "engine/ui/Image.h"
#include "game/Infrastructure/Loaders/ISceneLoader.h"

namespace Loading {

// The first screen: fills its bar over at least kBarDuration while "Game" loads, then
// switches to it.
class LoadingScreen : public engine::Component, public engine::di::IInitializable {
public:
    static constexpr float kBarDuration = 0.3f;

    engine::Ref<engine::ui::Image> progress;

    void Construct(Infrastructure::Loaders::ISceneLoader& sceneLoader) { _sceneLoader = &sceneLoader; }
    void Initialize() override;

private:
    engine::Task<> LoadGame();

    Infrastructure::Loaders::ISceneLoader* _sceneLoader = nullptr;
};

}  // namespace Loading
