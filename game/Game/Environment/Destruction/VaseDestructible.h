#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Environment/Destruction/IDestructible.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Infrastructure::Sound {
class ISoundService;
}

namespace Game::Environment::Destruction {

// A vase that falls apart under physics. Its pieces wait inside the intact vase as
// kinematic bodies the vase does not collide with; breaking removes the intact vase and
// lets the pieces fall.
class VaseDestructible : public engine::Component,
                         public IDestructible,
                         public Infrastructure::LateInjection::ILateInjectable {
public:
    std::vector<engine::Ref<engine::Rigidbody>> cutParts;  // the pieces
    engine::Ref<engine::Rigidbody> rigidbody;              // the intact vase's body
    engine::Ref<engine::Collider> collider;                // the intact vase's collider

    void Start() override;
    // Once: the component goes with the intact vase, so a second hit finds nothing.
    void Destroy() override;

    // Without the service (a bare scene) it breaks silently.
    void Construct(Infrastructure::Sound::ISoundService* soundService) { _soundService = soundService; }
    engine::GameObject& InjectReference() override { return gameObject(); }

private:
    Infrastructure::Sound::ISoundService* _soundService = nullptr;
};

}  // namespace Game::Environment::Destruction
