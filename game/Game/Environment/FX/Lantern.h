#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Environment::FX {

// A lantern by the path: its glow lights while a hero of the level stands within radius of
// it (measured on the ground) and dims when the last one walks off. Scenery only: it has no
// collider and changes nothing of the play.
class Lantern : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    static constexpr float kMinRadius = 0.5f;
    static constexpr float kMaxRadius = 10.0f;

    float radius = 2.5f;
    engine::Ref<engine::MeshRenderer> glow;
    engine::Color litEmission{1.0f, 0.69f, 0.13f, 1};

    void Construct(Characters::LevelHeroes& heroes) { _heroes = &heroes; }
    engine::GameObject& InjectReference() override { return gameObject(); }

    bool Lit() const { return _lit; }

    void Start() override;
    void Update() override;

private:
    bool HeroNearby() const;
    void SetLit(bool lit);

    Characters::LevelHeroes* _heroes = nullptr;  // scene service, outlives the level's objects
    engine::Color _darkEmission{0, 0, 0, 1};
    bool _lit = false;
};

}  // namespace Game::Environment::FX
