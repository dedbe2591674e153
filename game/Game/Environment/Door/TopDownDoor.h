#pragma once
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Environment/Door/BaseDoor.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Infrastructure::Sound {
class ISoundService;
}

namespace Game::Environment::Door {

// A door panel that rises to topPosition to open and comes down to downPosition to close.
// The kinematic body is moved through the physics engine, so it pushes heroes and objects
// in its way instead of jumping through them. A new movement never stops the one still
// running: both run to their end, and the later one wins while they overlap. The door
// rumbles only when a movement takes it somewhere else than where it is heading.
class TopDownDoor : public BaseDoor, public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<engine::Transform> topPosition;   // open
    engine::Ref<engine::Transform> downPosition;  // closed
    engine::Ref<engine::Rigidbody> door;          // the panel, kinematic
    float duration = 1;                           // seconds of one movement

    // Without the service (a bare scene) the door moves silently.
    void Construct(Infrastructure::Sound::ISoundService* soundService) { _soundService = soundService; }
    engine::GameObject& InjectReference() override { return gameObject(); }

    void Open() override { MoveTo(topPosition.Get()); }
    void Close() override { MoveTo(downPosition.Get()); }

private:
    // Closer than this to where the door is heading counts as no movement (metres).
    static constexpr float kSamePlace = 0.01f;

    void MoveTo(const engine::Transform* marker);

    Infrastructure::Sound::ISoundService* _soundService = nullptr;
    std::optional<engine::Vector3> _heading;  // the last movement's end; none before the first
};

}  // namespace Game::Environment::Door
