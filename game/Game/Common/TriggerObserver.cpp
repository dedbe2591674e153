/*
 * Passes the physics enter and exit callbacks of one object on to whoever subscribed to OnEnter
 * and OnExit, and gives asset checks a static test of that object's collision layer.
 */
#include "game/Game/Common/TriggerObserver.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"

namespace Game::Common {

std::string TriggerObserver::MeetsOnly(const TriggerObserver* observer,
                                       std::initializer_list<std::string_view> layers, const char* what) {
    if (!observer) return "";
    const int layer = observer->gameObject().layer();
    const uint32_t meets = engine::CollisionMatrix::MaskFor(layer);
    const uint32_t wanted = engine::LayerMask::GetMask(layers);
    // Past this line the masks differ, so a wanted layer is missing or an extra one is met. With
    // wanted 0110, meets 0010 fails the next test as missing a layer, while meets 1110 passes it
    // and falls through to the last message.
    if (meets == wanted) return "";
    std::string names;
    for (std::string_view name : layers) names += (names.empty() ? "'" : " and '") + std::string(name) + "'";
    const std::string start = std::string(what) + " '" + observer->gameObject().name() + "' is on layer '" +
                              engine::LayerMask::LayerToName(layer) + "', which ";
    if ((meets & wanted) != wanted) return start + "does not meet " + names + ": it notices nothing";
    return start + "meets other layers besides " + names +
           ": put it on a layer that meets only those (it pays for every pair it makes)";
}

void TriggerObserver::Start() {
    // An object without a collider is left alone.
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void TriggerObserver::OnTriggerEnter(engine::Collider& other) {
    OnEnter.Invoke(&other);
}

void TriggerObserver::OnTriggerExit(engine::Collider& other) {
    OnExit.Invoke(&other);
}

}  // namespace Game::Common
