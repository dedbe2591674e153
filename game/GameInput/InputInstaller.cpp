/*
 * Builds the input canvas from a template and makes its controllers available through the
 * container. The canvas is created first, because the controllers that get bound are components on
 * its root. It is then attached to the UI camera if one is found, and the input service is bound
 * last. A missing template or controller stops the installation with an exception.
 */
#include "game/GameInput/InputInstaller.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/di/Register.h"
#include "engine/render/Camera.h"
#include "game/GameInput/InputService.h"
#include "game/GameInput/JoystickController.h"
#include "game/GameInput/SwipeController.h"

namespace GameInput {

namespace {

engine::Camera* FindCamera(engine::Scene* scene, const std::string& rootName) {
    if (!scene || rootName.empty()) return nullptr;
    // Looks at root objects only, and the first one with the name ends the search, whether or not
    // it carries a camera.
    for (const auto& root : scene->rootObjects()) {
        if (root->name() == rootName) return root->GetComponent<engine::Camera>();
    }
    return nullptr;
}

}  // namespace

InputInstaller::InputInstaller(const engine::Json& fields) {
    // A key absent from the fields keeps the default declared in the header.
    inputCanvas = fields.value("inputCanvas", inputCanvas);
    uiCamera = fields.value("uiCamera", uiCamera);
}

void InputInstaller::InstallBindings(engine::di::DiContainer& container) {
    engine::Application::SetMultiTouchEnabled(false);

    const engine::GameObject* canvasTemplate = engine::Resources::Load(inputCanvas);
    if (!canvasTemplate)
        throw std::runtime_error("InputInstaller: no input canvas template at '" + inputCanvas + "'");
    engine::GameObject& created = container.InstantiatePrefab(*canvasTemplate);
    if (auto* canvas = created.GetComponent<engine::ui::Canvas>()) {
        // Without a matching camera the canvas keeps the render mode of its template.
        if (engine::Camera* camera = FindCamera(container.scene(), uiCamera)) {
            canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
            canvas->SetWorldCamera(camera);
        }
    }

    auto* joystick = created.GetComponent<JoystickController>();
    auto* swipe = created.GetComponent<SwipeController>();
    // Both pointers are dereferenced by the bindings below, so this check has to come first.
    if (!joystick || !swipe) {
        throw std::runtime_error("InputInstaller: the input canvas '" + inputCanvas +
                                 "' needs a JoystickController and a SwipeController on its root");
    }
    container.Bind<IJoystickController, IInputController>().FromInstance(*joystick);
    container.BindInterfacesTo<SwipeController>().FromInstance(*swipe);
    // Eager, so the service exists to follow pauses even if nothing asks for it.
    container.BindInterfacesTo<InputService>().AsSingle().Eager();
}

DI_INSTALLER(InputInstaller);

}  // namespace GameInput
