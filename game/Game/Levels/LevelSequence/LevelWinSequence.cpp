/*
 * Answers the victory signal with two independent halves, one for the camera and one for the
 * heroes. Construct has to supply the services before Start, which is where the subscription is
 * made. The viewpoint steers both halves: without it the camera is left alone and the heroes dance
 * without turning. The tweens share one duration and are linked to this object, so they do not
 * outlast it.
 */
#include "game/Game/Levels/LevelSequence/LevelWinSequence.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/CameraScale.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/HeroAnimator.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/Movement/HeroRotationConstrain.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Game::Levels::LevelSequence {

using Infrastructure::Signals::VictoryLevelSignal;

// The bus is looked at once: a Construct that came after Start would leave this component deaf to
// the victory.
void LevelWinSequence::Start() {
    if (!_signalBus) return;  // outside the game scene (a plan or a validation) nothing wins
    _signalBus->Subscribe<VictoryLevelSignal>(this, &LevelWinSequence::VictoryLevelSignalListener);
    _subscribed = true;
}

void LevelWinSequence::OnDestroy() {
    // Tests the flag and not the bus, because an object destroyed before its Start has a bus but
    // no subscription.
    if (!_subscribed) return;
    _signalBus->Unsubscribe<VictoryLevelSignal>(this, &LevelWinSequence::VictoryLevelSignalListener);
    _subscribed = false;
}

void LevelWinSequence::VictoryLevelSignalListener() {
    if (!cameraFinalTarget)
        engine::Log::Warning("LevelWinSequence on '" + gameObject().name() +
                             "' has no cameraFinalTarget: the camera keeps following the hero");
    CameraSequence();
    HeroesSequence();
}

void LevelWinSequence::CameraSequence() {
    engine::Camera* camera = _cameraService ? _cameraService->Main() : nullptr;
    // Leaves before the follow is switched off, so without a viewpoint the camera goes on
    // following as before.
    if (!camera || !cameraFinalTarget) return;
    auto* follow = camera->gameObject().GetComponent<CameraLogic::CameraFollow>();
    auto* scale = camera->gameObject().GetComponent<CameraLogic::CameraScale>();

    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetLink(gameObject());
    // A follow left on would keep moving the camera against the glide. Nothing in this class
    // switches it on again.
    if (follow) follow->SetEnabled(false);
    engine::Transform& cameraTransform = camera->transform();
    // The move is appended and the others are joined to it, so all run side by side: at the
    // default duration the shot takes 0.75 s, not 2.25 s.
    sequence.Append(engine::DOMove(cameraTransform, cameraFinalTarget->position(), cameraDuration));
    sequence.Join(engine::DORotate(cameraTransform, cameraFinalTarget->eulerAngles(), cameraDuration));
    if (scale && scale->camera) sequence.Join(scale->Scale(cameraFinalScale, cameraDuration));
}

void LevelWinSequence::HeroesSequence() {
    if (!_heroes) return;
    for (Characters::HeroRoot* hero : _heroes->Items()) {
        if (!hero) continue;
        // Does not depend on the viewpoint, so the heroes dance even when there is nothing to turn
        // to.
        if (Characters::HeroAnimator* animator = hero->Animator()) animator->IsDancing(true);
        if (cameraFinalTarget) TurnToViewpoint(*hero, cameraFinalTarget->position());
    }
}

// The turn goes through the hero's body, as its walk does, so the upright pull and a
// follower's walk do not undo it; once turned the hero keeps facing the viewpoint.
void LevelWinSequence::TurnToViewpoint(Characters::HeroRoot& hero, const engine::Vector3& viewpoint) {
    // A hero without physics or without a body is turned through its transform instead.
    engine::Rigidbody* body = hero.Physic() ? hero.Physic()->Rigidbody() : nullptr;
    engine::Tween turn = body ? engine::DOLookAt(*body, viewpoint, cameraDuration)
                              : engine::DOLookAt(hero.transform(), viewpoint, cameraDuration);
    turn.SetLink(gameObject());
    engine::Ref<Characters::Movement::HeroRotationConstrain> constrain(
        hero.gameObject().GetComponent<Characters::Movement::HeroRotationConstrain>());
    // Runs when the turn is over, long after this call has returned. The viewpoint is therefore
    // captured as a copy, and the constraint as a Ref that is tested before use, since the hero
    // may be gone or may never have had one.
    turn.OnComplete([constrain, viewpoint] {
        if (constrain) constrain->KeepFacing(viewpoint);
    });
}

}  // namespace Game::Levels::LevelSequence
