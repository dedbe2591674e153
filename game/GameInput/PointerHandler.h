/*
 * Passes pointer presses and releases on to subscribers at once, within the UI callback, and keeps
 * no state of its own.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace GameInput {

// Relays presses and releases on its UI element.
class PointerHandler : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
public:
    // Subscribers get the event data by reference, so they share the one object the callback
    // received.
    engine::Event<engine::OwnedBy<PointerHandler>, engine::ui::PointerEventData&> OnDown;
    engine::Event<engine::OwnedBy<PointerHandler>, engine::ui::PointerEventData&> OnUp;

    void OnPointerDown(engine::ui::PointerEventData& e) override { OnDown.Invoke(e); }
    void OnPointerUp(engine::ui::PointerEventData& e) override { OnUp.Invoke(e); }
};

}  // namespace GameInput
