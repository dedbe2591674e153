/*
 * Runs the loading screen: Initialize empties the bar and starts LoadGame without waiting for it.
 * LoadGame animates the bar while the scene loads and lets the new scene activate after both have
 * finished.
 */
#include "game/Loading/LoadingScreen.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Scenes.h"

namespace Loading {

void LoadingScreen::Initialize() {
    if (auto* bar = progress.Get()) bar->fillAmount = 0;
    LoadGame().Forget();
}

engine::Task<> LoadingScreen::LoadGame() {
    // Shared with the tween's callback, which may run after this coroutine's frame has moved on.
    // It starts true without a bar, because then no tween would set it and the wait below would
    // not end.
    auto barDone = std::make_shared<bool>(progress.Get() == nullptr);
    if (auto* bar = progress.Get()) {
        engine::Tweens::To(
            *bar, [](engine::ui::Image& i) { return i.fillAmount; },
            [](engine::ui::Image& i, float f) { i.fillAmount = f; }, 1.0f, kBarDuration)
            .SetLink(gameObject())
            .OnComplete([barDone] { *barDone = true; });
    }
    auto operation = co_await _sceneLoader->Load(Infrastructure::Scenes::Game,
                                                 Infrastructure::Loaders::LoadSceneMode::Single);
    while (!*barDone) co_await engine::NextFrame();
    // Comes last, so a quick load does not cut the bar short.
    operation->allowSceneActivation = true;
}

DI_REGISTER(LoadingScreen, engine::di::IInitializable);

namespace {
const engine::ComponentRegistration<LoadingScreen> kLoadingScreen("LoadingScreen", [](auto& type) {
    type.Reference("progress", &LoadingScreen::progress, engine::Propose::SelfOrDescendants);
});
}  // namespace

}  // namespace Loading
