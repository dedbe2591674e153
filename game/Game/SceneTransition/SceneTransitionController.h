#pragma once
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Infrastructure/Loaders/ISceneLoader.h"

namespace Game::SceneTransition {

// Covers the screen with a short fade while a scene loads. It lives in the persistent
// scene, so its fade-out after the switch is seen.
class SceneTransitionController : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.1f;

    engine::Ref<engine::ui::Image> background;

    void Construct(Infrastructure::Loaders::ISceneLoader& sceneLoader) { _sceneLoader = &sceneLoader; }

    // Starts the transition and returns at once.
    void LoadScene(const std::string& sceneName);
    bool IsRunning() const { return _running; }

private:
    engine::Task<> Transition(std::string sceneName);
    engine::Task<> Show();
    engine::Task<> Hide();
    engine::Task<> FadeTo(float alpha);

    Infrastructure::Loaders::ISceneLoader* _sceneLoader = nullptr;
    bool _running = false;
};

}  // namespace Game::SceneTransition
