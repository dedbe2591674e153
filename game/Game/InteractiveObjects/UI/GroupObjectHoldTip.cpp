/*
 * Shows a canvas while a group object has some holders but not enough, and keeps it turned to the
 * camera. Refresh decides visibility on each change of the heroes' state, while LateUpdate only
 * handles rotation. Start hides the canvas, so it stays hidden until the first such change.
 */
#include "game/Game/InteractiveObjects/UI/GroupObjectHoldTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Game/CameraLogic/ICameraService.h"

namespace Game::InteractiveObjects::UI {

void GroupObjectHoldTip::Construct(CameraLogic::ICameraService& cameraService) {
    _mainCamera = cameraService.Main();
}

void GroupObjectHoldTip::Start() {
    if (heroes) {
        heroes->OnHeroesStateChange.Subscribe(this, &GroupObjectHoldTip::Refresh);
        // Remembers the source actually subscribed to, so OnDestroy releases that one even if
        // heroes is reassigned.
        _subscribed = heroes;
    }
    if (canvas) canvas->SetEnabled(false);
}

void GroupObjectHoldTip::LateUpdate() {
    // After the camera has moved this frame, so the sign never lags a frame behind it.
    if (canvas && _mainCamera) canvas->transform().SetRotation(_mainCamera->transform().rotation());
}

void GroupObjectHoldTip::OnDestroy() {
    if (_subscribed) _subscribed->OnHeroesStateChange.Unsubscribe(this, &GroupObjectHoldTip::Refresh);
    _subscribed = {};
}

void GroupObjectHoldTip::Refresh() {
    if (!canvas) return;
    const Hold::HoldManager* holds = heroes ? heroes->holdManager.Get() : nullptr;
    // If three heroes were needed, one or two holders would show the sign; none or three would
    // hide it.
    const bool someButTooFew = holds && holds->IsAnyoneHold() && !heroes->IsEnoughHeroes();
    canvas->SetEnabled(someButTooFew);
}

}  // namespace Game::InteractiveObjects::UI
