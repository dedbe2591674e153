/*
 * Reads the template's path from the installer's fields, loads the template and binds the arrow
 * component to a copy of it.
 */
#include "game/Infrastructure/Installers/FollowPointerInstaller.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/di/Register.h"
#include "game/Lanternfall/Project/Game/UI/UIFollowArrow.h"

namespace Infrastructure::Installers {

FollowPointerInstaller::FollowPointerInstaller(const engine::Json& fields) {
    // The default path is its own fallback, so a missing field keeps it.
    arrowPrefab = fields.value("arrowPrefab", arrowPrefab);
}

void FollowPointerInstaller::InstallBindings(engine::di::DiContainer& container) {
    const engine::GameObject* arrow = engine::Resources::Load(arrowPrefab);
    // The template is dereferenced below, so a wrong path has to end here, with the path in the
    // message.
    if (!arrow) throw std::runtime_error("FollowPointerInstaller: no arrow canvas at '" + arrowPrefab + "'");
    container.Bind<Lanternfall::Project::Game::UI::UIFollowArrow>()
        .FromComponentInNewPrefab(*arrow)
        .AsSingle()
        .Eager();
}

DI_INSTALLER(FollowPointerInstaller);

}  // namespace Infrastructure::Installers
