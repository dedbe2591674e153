#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/InteractiveObjects/Services/NecessaryObjectsEvents.h"

namespace UI::Game::LevelObjects {

// The in-level delivery counter, "delivered / total". It recounts from the objects at
// every shipment event, so it shows the necessary objects inside any shipment area.
class NecessaryObjectsWidget : public engine::Component {
public:
    using NecessaryLevelObjects = ::Game::InteractiveObjects::Services::NecessaryLevelObjects;
    using NecessaryObjectsEvents = ::Game::InteractiveObjects::Services::NecessaryObjectsEvents;
    using InteractiveObjectRoot = ::Game::InteractiveObjects::InteractiveObjectRoot;

    static constexpr float kBounceScale = 1.15f;
    static constexpr float kBounceHalf = 0.15f;  // seconds up, and again down

    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::Transform> root;  // what bounces

    void Construct(NecessaryLevelObjects& necessaryObjects, NecessaryObjectsEvents& objectsEvents) {
        _necessaryObjects = &necessaryObjects;
        _objectsEvents = &objectsEvents;
    }

    void Start() override;
    void OnDestroy() override;

private:
    int AllObjects() const { return _necessaryObjects ? _necessaryObjects->Count() : 0; }
    int CurrentObjects() const { return _necessaryObjects ? _necessaryObjects->InShipmentAreaCount() : 0; }

    void OnShipmentAreaChange(InteractiveObjectRoot*);
    // The level's objects may start after this widget: a registration redraws the total.
    void OnObjectRegistered(InteractiveObjectRoot*) { RefreshLabel(); }
    void RefreshLabel();
    void Bounce();

    NecessaryLevelObjects* _necessaryObjects = nullptr;
    NecessaryObjectsEvents* _objectsEvents = nullptr;
    bool _subscribed = false;
};

}  // namespace UI::Game::LevelObjects
