/*
 * Start builds one looping scale sequence, so no Update is needed.
 */
#include "game/Game/Component/Animation/_3D/EndlessBounceAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game::Component::Animation::_3D {

void EndlessBounceAnimation::Start() {
    _pulse = engine::Tweens::Sequence();
    // The second step ends at scale 1, so an object authored at that scale loops without a jump.
    _pulse.Append(engine::DOScale(transform(), minValue, stepDuration))
        .Append(engine::DOScale(transform(), 1.0f, stepDuration))
        .SetLink(gameObject())
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace Game::Component::Animation::_3D
