#include "game/Game/SceneTransition/SceneTransitionController.h"

#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/async/Owned.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"

namespace Game::SceneTransition {

void SceneTransitionController::LoadScene(const std::string& sceneName) {
    // The controller's own task: it ends with the controller, never with the scene it leaves.
    Transition(sceneName).Forget();
}

engine::Task<> SceneTransitionController::Transition(std::string sceneName) {
    _running = true;
    try {
        co_await Show();
        auto operation =
            co_await _sceneLoader->Load(sceneName, Infrastructure::Loaders::LoadSceneMode::Single);
        // The engine's cache release would drop the parsed scene this load is about to
        // activate, so cached resources stay until they are no longer needed at all.
        operation->allowSceneActivation = true;
        // Made while the old scene is still active, the fade-out would belong to it and be
        // dropped at the switch, leaving the transition running and its cover enabled.
        co_await engine::RunOwnedBy(*this, [this] { return Hide(); });
    } catch (const std::exception& e) {
        engine::Log::Error("Scene transition to '{}' failed: {}", sceneName, e.what());
    }
    _running = false;
}

engine::Task<> SceneTransitionController::Show() {
    if (auto* image = background.Get()) image->SetEnabled(true);
    co_await FadeTo(1);
}

engine::Task<> SceneTransitionController::Hide() {
    co_await FadeTo(0);
    if (auto* image = background.Get()) image->SetEnabled(false);
}

engine::Task<> SceneTransitionController::FadeTo(float alpha) {
    engine::ui::Image* image = background.Get();
    if (!image) co_return;
    co_await engine::Tweens::To(
        *image, [](engine::ui::Image& i) { return i.color.a; },
        [](engine::ui::Image& i, float a) { i.color.a = a; }, alpha, kFadeDuration)
        .SetLink(gameObject())
        .AwaitCompletion();
}

DI_REGISTER(SceneTransitionController);

namespace {
const engine::ComponentRegistration<SceneTransitionController> kTransition(
    "SceneTransitionController", [](auto& type) {
        type.Reference("background", &SceneTransitionController::background,
                       engine::Propose::SelfOrDescendants);
    });
}  // namespace

}  // namespace Game::SceneTransition
