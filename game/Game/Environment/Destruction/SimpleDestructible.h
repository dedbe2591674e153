#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/Game/Environment/Destruction/IDestructible.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Infrastructure::Sound {
class ISoundService;
}

namespace Game::Environment::Destruction {

// A prop with a prepared broken model: breaking swaps the intact model for it and takes
// the prop's collider away, so what broke it walks on through.
class SimpleDestructible : public engine::Component,
                           public IDestructible,
                           public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<engine::GameObject> entirePart;  // the intact model
    engine::Ref<engine::GameObject> cutPart;     // the broken model, inactive until it breaks
    engine::Ref<engine::Collider> collider;      // the intact prop's collider

    // Once: the component removes itself, so a second hit finds nothing to break.
    void Destroy() override;

    // Without the service (a bare scene) it breaks silently.
    void Construct(Infrastructure::Sound::ISoundService* soundService) { _soundService = soundService; }
    engine::GameObject& InjectReference() override { return gameObject(); }

private:
    Infrastructure::Sound::ISoundService* _soundService = nullptr;
};

}  // namespace Game::Environment::Destruction
