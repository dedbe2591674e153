/*
 * Plays a brief scale pulse on a set of transforms. Awake records each one's size, and Play builds
 * its tweens from those records, so it has no effect on any view before Awake has run.
 */
#include "game/Game/Environment/Areas/DeliveryPop.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game::Environment::Areas {

void DeliveryPop::Awake() {
    _restScales.clear();
    // A missing view still gets an entry, which keeps both lists matched by index.
    for (const auto& view : views) _restScales.push_back(view ? view->localScale() : engine::Vector3(1));
}

void DeliveryPop::Play() {
    // Two deliveries in a row pop once more from the rest size, never from a swollen one.
    if (_pop.IsActive()) _pop.Kill(true);
    engine::Sequence swell = engine::Tweens::Sequence();
    engine::Sequence settle = engine::Tweens::Sequence();
    for (size_t i = 0; i < views.size() && i < _restScales.size(); ++i) {
        engine::Transform* t = views[i].Get();
        if (!t) continue;
        swell.Join(engine::DOScale(*t, _restScales[i] * kSwell, kUp).SetLink(t->gameObject()));
        settle.Join(engine::DOScale(*t, _restScales[i], kDown).SetLink(t->gameObject()));
    }
    _pop = engine::Tweens::Sequence();
    // Views move together within each half, and the halves run in turn: a rest scale of 2 reaches
    // 2.24, then returns to 2.
    _pop.Append(swell).Append(settle).SetLink(gameObject());
}

namespace {
const engine::ComponentRegistration<DeliveryPop> kDeliveryPop("DeliveryPop", [](auto& type) {
    type.Reference("views", &DeliveryPop::views, engine::Propose::None);
});
}  // namespace

}  // namespace Game::Environment::Areas
