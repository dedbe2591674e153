/*
 * Switches a renderer's emission between its original colour and litEmission according to how near
 * the heroes are, polled every frame.
 */
#include "game/Game/Environment/FX/Lantern.h"

#include "game/Game/Characters/HeroRoot.h"

namespace Game::Environment::FX {

void Lantern::Start() {
    // Read before the first SetLit, while the material still has its unlit colour.
    if (auto* renderer = glow.Get()) _darkEmission = renderer->materialEmission();
}

void Lantern::Update() {
    const bool nearby = HeroNearby();
    if (nearby != _lit) SetLit(nearby);
}

bool Lantern::HeroNearby() const {
    if (!_heroes) return false;
    const engine::Vector3 here = transform().position();
    for (const Characters::HeroRoot* hero : _heroes->Items()) {
        if (!hero || !hero->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 offset = hero->transform().position() - here;
        // Squares avoid a root, and the edge counts as inside: with radius 2.5, an offset of x 1.5
        // and z 2 gives 6.25 against 6.25.
        if (offset.x * offset.x + offset.z * offset.z <= radius * radius) return true;
    }
    return false;
}

void Lantern::SetLit(bool lit) {
    _lit = lit;
    if (auto* renderer = glow.Get()) renderer->SetMaterialEmission(lit ? litEmission : _darkEmission);
}

}  // namespace Game::Environment::FX
