#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"
#include "game/UI/Components/RadialProgress.h"

namespace Game::Characters {

// The hero's small world-space canvas above its head with the capture ring. The canvas
// turns with the main camera late in the frame, so the ring always faces the screen
// whichever way the hero turns.
class HeroUI : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<::UI::Components::RadialProgress> radialProgress;

    void Construct(CameraLogic::ICameraService& cameraService);
    engine::GameObject& InjectReference() override { return gameObject(); }

    ::UI::Components::RadialProgress* RadialProgress() const { return radialProgress.Get(); }

    // Shows or hides the whole canvas.
    void Enable(bool state);

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> _mainCamera;
};

}  // namespace Game::Characters
