/*
 * Keeps one count of things in the area and derives the door and both button looks from it.
 */
#include "game/Game/Environment/Areas/Interactive/DoorArea.h"

#include "engine/core/Log.h"

namespace Game::Environment::Areas::Interactive {

void DoorArea::Start() {
    if (!door) engine::Log::Error("Door area '{}' has no door; it opens nothing", gameObject().name());
    // Sets the state before anything enters: a target of 1 starts closed, a target of 0 starts
    // open.
    CheckDoor();
}

void DoorArea::AddObject(Common::Root*) {
    ++_objectsInArea;
    CheckDoor();
}

void DoorArea::RemoveObject(Common::Root*) {
    --_objectsInArea;
    CheckDoor();
}

void DoorArea::CheckDoor() {
    // With a target of 2, counts of 1, 2 and 3 give closed, open and closed.
    const bool open = _objectsInArea == objectsToOpenDoor;
    if (auto* target = door.Get()) open ? target->Open() : target->Close();
    if (auto* on = onButton.Get()) on->SetActive(open);
    if (auto* off = offButton.Get()) off->SetActive(!open);
}

}  // namespace Game::Environment::Areas::Interactive
