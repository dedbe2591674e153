/*
 * Plays the closing shot when the victory signal arrives, as two independent halves: the camera's
 * move and the heroes' dance. Construct has to run before Start, which subscribes only if it finds
 * a signal bus.
 */
#include "game/Game/Levels/LevelSequence/LevelWinSequence.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/CameraScale.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/HeroAnimator.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Game::Levels::LevelSequence {

using Infrastructure::Signals::VictoryLevelSignal;

void LevelWinSequence::Start() {
    if (!_signalBus) return;  // outside the game scene (a plan or a validation) nothing wins
    _signalBus->Subscribe<VictoryLevelSignal>(this, &LevelWinSequence::VictoryLevelSignalListener);
    _subscribed = true;
}

void LevelWinSequence::OnDestroy() {
    // Start may have returned without subscribing, and then the bus pointer may be null.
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
    // Leaves before the follow component is switched off, so without a viewpoint the camera goes
    // on following.
    if (!camera || !cameraFinalTarget) return;
    auto* follow = camera->gameObject().GetComponent<CameraLogic::CameraFollow>();
    auto* scale = camera->gameObject().GetComponent<CameraLogic::CameraScale>();

    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetLink(gameObject());
    // Disabled before the move, or following and the tween would both write the camera's position.
    // Nothing here enables it again.
    if (follow) follow->SetEnabled(false);
    engine::Transform& cameraTransform = camera->transform();
    sequence.Append(engine::DOMove(cameraTransform, cameraFinalTarget->position(), cameraDuration));
    // Joined to the move, as is the zoom below, so all three run together and end after
    // cameraDuration, not three times that.
    sequence.Join(engine::DORotate(cameraTransform, cameraFinalTarget->eulerAngles(), cameraDuration));
    if (scale && scale->camera) sequence.Join(scale->Scale(cameraFinalScale, cameraDuration));
}

void LevelWinSequence::HeroesSequence() {
    if (!_heroes) return;
    for (Characters::HeroRoot* hero : _heroes->Items()) {
        if (!hero) continue;
        if (Characters::HeroAnimator* animator = hero->Animator()) animator->IsDancing(true);
        // Dancing needs no viewpoint, but turning does, so without one the heroes dance facing as
        // they were.
        if (cameraFinalTarget)
            engine::DOLookAt(hero->transform(), cameraFinalTarget->position(), cameraDuration)
                .SetLink(gameObject());
    }
}

}  // namespace Game::Levels::LevelSequence
