#pragma once
#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Environment/Areas/InteractiveArea.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
namespace Services {
class NecessaryLevelObjects;
}
}  // namespace Game::InteractiveObjects

namespace Game::Environment::Services {
class FollowPointerService;
}

namespace Game::Environment::Areas {

// Where the necessary objects are delivered. The level is won once this one area holds
// every necessary object of the level; objects spread over two areas never win.
class ShipmentArea : public InteractiveArea, public Infrastructure::LateInjection::ILateInjectable {
public:
    void Construct(engine::di::SignalBus& signalBus,
                   InteractiveObjects::Services::NecessaryLevelObjects& necessaryObjects,
                   Services::FollowPointerService& followPointer) {
        _signalBus = &signalBus;
        _necessaryObjects = &necessaryObjects;
        _followPointer = &followPointer;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    // Necessary objects currently inside this area.
    int ObjectsInArea() const { return _objectsInArea; }

    // The screen arrow points here; with several areas, at the one that started last.
    void Start() override;

    void AddObject(InteractiveObjects::InteractiveObjectRoot* root);
    void RemoveObject(InteractiveObjects::InteractiveObjectRoot* root);

private:
    void CheckWin();

    engine::di::SignalBus* _signalBus = nullptr;
    InteractiveObjects::Services::NecessaryLevelObjects* _necessaryObjects = nullptr;
    Services::FollowPointerService* _followPointer = nullptr;
    int _objectsInArea = 0;
    bool _isWin = false;  // set once, never taken back
};

}  // namespace Game::Environment::Areas
