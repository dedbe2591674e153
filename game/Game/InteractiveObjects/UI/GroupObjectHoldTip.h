#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "game/Game/InteractiveObjects/Group/GroupObjectHeroes.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace engine {
class Camera;
}
namespace Game::CameraLogic {
class ICameraService;
}

namespace Game::InteractiveObjects::UI {

// The small sign over a group object that some heroes hold but too few to move it: it
// tells the player to bring more. It always faces the camera and is hidden otherwise.
class GroupObjectHoldTip : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<Group::GroupObjectHeroes> heroes;

    void Construct(CameraLogic::ICameraService& cameraService);
    engine::GameObject& InjectReference() override { return gameObject(); }

    bool IsShown() const { return canvas && canvas->enabled(); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Camera* _mainCamera = nullptr;
    engine::Ref<Group::GroupObjectHeroes> _subscribed;
};

}  // namespace Game::InteractiveObjects::UI
