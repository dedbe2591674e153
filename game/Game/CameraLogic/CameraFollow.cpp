/*
 * Moves the camera a share of the remaining way to its target in each physics step, with a
 * decaying side lean added to the goal. SetTarget replaces this with a timed glide by emptying
 * Target until the move is over.
 */
#include "game/Game/CameraLogic/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game::CameraLogic {

using engine::Vector3;
namespace math = engine::math;

void CameraFollow::AddSideOffset(const Vector3& sideOffset) {
    const Vector3 clamped = glm::clamp(sideOffset, Vector3(-sideOffsetBorder), Vector3(sideOffsetBorder));
    // With the default values a request of 3 along x is clamped to 1.5, and the first call brings
    // the lean from 0 to 0.15.
    _sideOffset = _sideOffset + (clamped - _sideOffset) * math::Clamp01(sideLerpValue);
}

void CameraFollow::SetTargetImmediately(engine::Transform& target) {
    Target = &target;
    transform().SetPosition(target.position() + offset);
}

engine::Sequence CameraFollow::SetTarget(engine::Transform& target, float duration) {
    // The callbacks run later, so they hold references they can test rather than bare pointers.
    engine::Ref<CameraFollow> self(this);
    engine::Ref<engine::Transform> next(&target);
    const Vector3 goal = target.position() + offset;
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Without a target FixedUpdate returns early and doesn't pull against the tween.
    sequence.AppendCallback([self] {
        if (self) self->Target = nullptr;
    });
    sequence.Append(engine::DOMove(transform(), goal, duration));
    sequence.AppendCallback([self, next] {
        if (self) self->Target = next;
    });
    sequence.SetLink(gameObject());
    return sequence;
}

void CameraFollow::FixedUpdate() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    const Vector3 goal = target->position() + offset + _sideOffset;
    const Vector3 position = transform().position();
    // At 0.3 a gap of 10 shrinks to 7, then 4.9.
    transform().SetPosition(position + (goal - position) * math::Clamp01(lerpValue));
    _sideOffset = _sideOffset * (1 - math::Clamp01(sideLerpValue));
}

}  // namespace Game::CameraLogic
