/*
 * Turns each collected-coin event into one flying item: the coin's world position is projected to
 * the screen, and the item is launched from that point to the counter's target. It listens from
 * Start to OnDestroy.
 */
#include "game/UI/Components/CoinPickupFlight.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/render/Camera.h"

namespace UI::Components {

void CoinPickupFlight::Start() {
    if (_collectedCoins) _collectedCoins->OnCollected.Subscribe(this, &CoinPickupFlight::OnCollected);
}

void CoinPickupFlight::OnDestroy() {
    if (_collectedCoins) _collectedCoins->OnCollected.Unsubscribe(this, &CoinPickupFlight::OnCollected);
}

void CoinPickupFlight::OnCollected(engine::Vector3 worldPosition) {
    engine::Camera* camera = _cameraService ? _cameraService->Main() : nullptr;
    CurrencyWidget* widget = counter.Get();
    engine::Transform* target = widget ? widget->TargetPoint() : nullptr;
    const engine::GameObject* prefab = flyItem.Get();
    // A missing piece costs only the show, because Launch pays nothing.
    if (!camera || !target || !prefab || !_flyReward) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    if (screen.z <= 0) return;  // behind the camera: nothing to fly from
    // Launch wants a laid-out parent on the target's canvas, so this component has to sit on the
    // same canvas as the counter.
    _flyReward->Launch(*prefab, transform(), {screen.x, screen.y}, *target);
}

DI_REGISTER(CoinPickupFlight);

namespace {

const engine::ComponentRegistration<CoinPickupFlight> kCoinPickupFlight("CoinPickupFlight", [](auto& type) {
    type.Reference("counter", &CoinPickupFlight::counter, engine::Propose::SelfOrDescendants);
    type.Field("flyItem", &CoinPickupFlight::flyItem);
});

}  // namespace

}  // namespace UI::Components
