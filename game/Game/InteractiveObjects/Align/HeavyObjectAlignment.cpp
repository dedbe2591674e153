/*
 * Builds the tween that carries a hero to the placement point of its hold. The target is read once
 * here, so a point that moves during the glide is not followed. Start and completion callbacks
 * frame the motion inside one sequence, which the caller can keep and kill.
 */
#include "game/Game/InteractiveObjects/Align/HeavyObjectAlignment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Hold/PlacementHolds.h"

namespace Game::InteractiveObjects::Align {

engine::Sequence HeavyObjectAlignment::Align(Hold::BaseHold* baseHold, Characters::HeroRoot* root,
                                             std::function<void()> onStart,
                                             std::function<void()> onComplete) {
    engine::Transform* point = baseHold ? Hold::PlacementOf(*baseHold) : nullptr;
    if (!root || !point) return {};

    engine::Transform& hero = root->transform();
    // Takes x and z from the point and y from the hero: a hero at height 2 and a point at (4, 0,
    // 7) give (4, 2, 7).
    const engine::Vector3 target(point->position().x, hero.position().y, point->position().z);
    const engine::Vector3 angles = engine::math::EulerAngles(engine::math::LookRotation(point->forward()));
    engine::Sequence glide = engine::Tweens::Sequence();
    glide.AppendCallback(std::move(onStart));
    glide.Append(engine::DOMove(hero, target, Duration));
    // Joined, not appended, so turn and move share the same 0.3 seconds and onComplete follows
    // both.
    glide.Join(engine::DORotate(hero, angles, Duration));
    glide.AppendCallback(std::move(onComplete));
    glide.SetLink(root->gameObject());
    return glide;
}

}  // namespace Game::InteractiveObjects::Align
