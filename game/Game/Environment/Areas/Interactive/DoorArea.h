#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Game/Environment/Areas/InteractiveArea.h"
#include "game/Game/Environment/Door/BaseDoor.h"

namespace Game::Common {
class Root;
}

namespace Game::Environment::Areas::Interactive {

// A floor button: its door is open exactly while objectsToOpenDoor things stand on it.
// More than that closes it as surely as fewer do.
class DoorArea : public InteractiveArea {
public:
    engine::Ref<Door::BaseDoor> door;
    engine::Ref<engine::GameObject> offButton;  // the button's look while the door is shut
    engine::Ref<engine::GameObject> onButton;   // and while it is open
    int objectsToOpenDoor = 1;

    int ObjectsInArea() const { return _objectsInArea; }

    void Start() override;
    // Count whatever enters or leaves, hero or object; the door is told on every change,
    // whether or not its state changes.
    void AddObject(Common::Root* root);
    void RemoveObject(Common::Root* root);

private:
    void CheckDoor();

    int _objectsInArea = 0;  // follows the enters and exits; never clamped
};

}  // namespace Game::Environment::Areas::Interactive
