/*
 * Finds the scene's cameras by the names of their root objects and binds one camera service built
 * on them. The names come from the installer's fields, with the class defaults where a field is
 * missing.
 */
#include "game/Game/CameraLogic/CameraInstaller.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Register.h"
#include "game/Game/CameraLogic/CameraService.h"

namespace Game::CameraLogic {

namespace {

engine::Camera* FindCamera(engine::Scene* scene, const std::string& rootName) {
    if (!scene) return nullptr;
    for (const auto& root : scene->rootObjects())
        if (root->name() == rootName) return root->GetComponent<engine::Camera>();
    return nullptr;
}

}  // namespace

CameraInstaller::CameraInstaller(const engine::Json& fields) {
    main = fields.value("main", main);
    ui = fields.value("ui", ui);
}

void CameraInstaller::InstallBindings(engine::di::DiContainer& container) {
    engine::Camera* mainCamera = FindCamera(container.scene(), main);
    // Only the main camera is required; the UI camera may be null and is passed on as such.
    if (!mainCamera)
        throw std::runtime_error("CameraInstaller: no camera on the scene object '" + main + "'");
    auto service = std::make_shared<CameraService>(mainCamera, FindCamera(container.scene(), ui));
    container.Bind<ICameraService>().FromInstance(service);
}

DI_INSTALLER(CameraInstaller);

}  // namespace Game::CameraLogic
