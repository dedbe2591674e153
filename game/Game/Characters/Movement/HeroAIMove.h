#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Game/Characters/Movement/BaseMove.h"

namespace Game::Characters::Movement {

// A follower: walks up to the target on the navigation mesh when it falls MaxDistance
// behind, stands inside the band, backs away to MinDistance when crowded.
class HeroAIMove : public BaseMove {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    float MaxDistance = 4;
    float MinDistance = 1;
    engine::Ref<engine::Transform> Target;

    bool NeedMove() const override;
    float Speed() const override;
    void Enable(bool state) override;

    void Awake() override { Enable(false); }
    void Start() override;

protected:
    void Move() override;
    void Rotate() override;
    void StartMove() override;
    void EndMove() override;

private:
    // From the target to the hero.
    engine::Vector3 DirectionToTarget() const;
    void SetAgentEnabled(bool state);
};

}  // namespace Game::Characters::Movement
