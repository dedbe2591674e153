/*
 * Builds the tween that brings an object to a hero standing still. The sequence blocks the hero's
 * movement, calls onStart, moves and turns the object together, gives movement back and then calls
 * onComplete. A kill handler also restores movement, so a glide cut short does not leave the hero
 * stuck.
 */
#include "game/Game/InteractiveObjects/Align/LightObjectAlignment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/PlacementPoint.h"

namespace Game::InteractiveObjects::Align {

engine::Sequence LightObjectAlignment::Align(Hold::BaseHold* baseHold, Characters::HeroRoot* root,
                                             std::function<void()> onStart,
                                             std::function<void()> onComplete) {
    InteractiveObjectRoot* object = baseHold ? baseHold->Root() : nullptr;
    auto* placement = root ? root->gameObject().GetComponentInChildren<PlacementPoint>(true) : nullptr;
    engine::Transform* point = placement ? placement->Point() : nullptr;
    // Returning here leaves the hero's movement untouched, and neither callback will run.
    if (!object || !point) return {};

    // The glide ends where the hands are now; the hero does not move meanwhile.
    const engine::Vector3 endPosition = point->position();
    const engine::Vector3 endAngles = point->eulerAngles();
    // The callbacks run on later updates, when the component may be gone, so they hold a Ref and
    // test it instead of keeping a raw pointer.
    engine::Ref<Characters::HeroMovement> movement(root->Movement());
    engine::Sequence glide = engine::Tweens::Sequence();
    // Movement stops before onStart and the glide because the end pose is already fixed; a hero
    // that walked on would leave the object gliding to an empty spot.
    glide.AppendCallback([movement] {
        if (movement) movement->SetMoveAbility(false);
    });
    glide.AppendCallback(std::move(onStart));
    glide.Append(engine::DOMove(object->transform(), endPosition, Duration));
    glide.Join(engine::DORotate(object->transform(), endAngles, Duration));
    // Comes before onComplete, so the owner's completion step runs with the hero already able to
    // move.
    glide.AppendCallback([movement] {
        if (movement) movement->SetMoveAbility(true);
    });
    glide.AppendCallback(std::move(onComplete));
    // A glide stopped early gives the hero its movement back.
    glide.OnKill([movement] {
        if (movement) movement->SetMoveAbility(true);
    });
    glide.SetLink(root->gameObject());
    return glide;
}

}  // namespace Game::InteractiveObjects::Align
