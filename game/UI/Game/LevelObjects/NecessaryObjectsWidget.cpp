/*
 * Keeps a "current / total" text in step with the level's objects by recounting on each event
 * instead of keeping a tally of its own. Shipment area events redraw and bounce, while a newly
 * added item only redraws. Construct has to supply both services before Start, or no subscription
 * is made.
 */
#include "game/UI/Game/LevelObjects/NecessaryObjectsWidget.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"

namespace UI::Game::LevelObjects {

DI_REGISTER(NecessaryObjectsWidget);

void NecessaryObjectsWidget::Start() {
    // Drawn ahead of the guard, so without services the label still reads "0 / 0".
    RefreshLabel();
    if (!_objectsEvents || !_necessaryObjects) return;
    _objectsEvents->OnShipmentAreaEnter.Subscribe(this, &NecessaryObjectsWidget::OnShipmentAreaChange);
    _objectsEvents->OnShipmentAreaExit.Subscribe(this, &NecessaryObjectsWidget::OnShipmentAreaChange);
    _necessaryObjects->OnAddItem.Subscribe(this, &NecessaryObjectsWidget::OnObjectRegistered);
    _subscribed = true;
}

void NecessaryObjectsWidget::OnDestroy() {
    // The flag also vouches for both pointers, since Start sets it only after checking them.
    if (!_subscribed) return;
    _objectsEvents->OnShipmentAreaEnter.Unsubscribe(this, &NecessaryObjectsWidget::OnShipmentAreaChange);
    _objectsEvents->OnShipmentAreaExit.Unsubscribe(this, &NecessaryObjectsWidget::OnShipmentAreaChange);
    _necessaryObjects->OnAddItem.Unsubscribe(this, &NecessaryObjectsWidget::OnObjectRegistered);
}

// The object passed in is ignored: entering and leaving both lead to the same full recount.
void NecessaryObjectsWidget::OnShipmentAreaChange(InteractiveObjectRoot*) {
    RefreshLabel();
    Bounce();
}

void NecessaryObjectsWidget::RefreshLabel() {
    if (auto* text = label.Get()) text->SetText(fmt::format("{0} / {1}", CurrentObjects(), AllObjects()));
}

void NecessaryObjectsWidget::Bounce() {
    engine::Transform* target = root.Get();
    if (!target) return;
    // A new bounce runs beside one still playing.
    engine::Tweens::Sequence()
        .Append(engine::DOScale(*target, kBounceScale, kBounceHalf))
        .Append(engine::DOScale(*target, 1.0f, kBounceHalf))
        .SetLink(gameObject());
}

namespace {
const engine::ComponentRegistration<NecessaryObjectsWidget> kWidget("NecessaryObjectsWidget", [](auto& type) {
    type.Reference("label", &NecessaryObjectsWidget::label, engine::Propose::SelfOrDescendants);
    type.Reference("root", &NecessaryObjectsWidget::root, engine::Propose::SameObject);
});
}  // namespace

}  // namespace UI::Game::LevelObjects
