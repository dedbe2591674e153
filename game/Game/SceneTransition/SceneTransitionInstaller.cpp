/*
 * Reads the panel's template path from the installer's fields, loads the template and binds the
 * transition controller to a single instance made from it.
 */
#include "game/Game/SceneTransition/SceneTransitionInstaller.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "game/Game/SceneTransition/SceneTransitionController.h"

namespace Game::SceneTransition {

SceneTransitionInstaller::SceneTransitionInstaller(const engine::Json& fields) {
    // The member already holds its default path here, so passing it as the fallback keeps that
    // path when the field is absent.
    transitionPanel = fields.value("transitionPanel", transitionPanel);
}

void SceneTransitionInstaller::InstallBindings(engine::di::DiContainer& container) {
    const engine::GameObject* panel = engine::Resources::Load(transitionPanel);
    // A wrong path stops the installation with the path in the message, before anything asks for
    // the controller.
    if (!panel)
        throw std::runtime_error("SceneTransitionInstaller: no transition panel at '" + transitionPanel +
                                 "'");
    container.Bind<SceneTransitionController>().FromComponentInNewPrefab(*panel).AsSingle();
}

DI_INSTALLER(SceneTransitionInstaller);

}  // namespace Game::SceneTransition
