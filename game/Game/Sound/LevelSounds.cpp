/*
 * Turns hero, delivery and victory notifications into sounds. Capture events start and stop
 * entries in _capturing, which Tick counts down to play the repeating ticks, and completed
 * captures put the hero in _holders. A drop is not played at once: it is only marked, and the next
 * Tick decides between it and a delivery, so the two events may come in either order within a
 * frame.
 */
#include "game/Game/Sound/LevelSounds.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/Infrastructure/Sound/Sounds.h"

namespace Game::Sound {

using Infrastructure::Signals::VictoryLevelSignal;
namespace Sounds = Infrastructure::Sound::Sounds;

namespace {
// Room for every hero of a level, so the frame's bookkeeping never allocates.
constexpr size_t kHeroesReserved = 16;
}  // namespace

void LevelSounds::Initialize() {
    // clear and erase keep a vector's capacity, so this one reservation serves the whole level; a
    // larger crowd would still work, at the cost of an allocation.
    _capturing.reserve(kHeroesReserved);
    _holders.reserve(kHeroesReserved);
    _heroesEvents.OnStartCaptureObject.Subscribe(this, &LevelSounds::OnCaptureStart);
    _heroesEvents.OnCompleteCaptureObject.Subscribe(this, &LevelSounds::OnCaptureComplete);
    _heroesEvents.OnLostCaptureObject.Subscribe(this, &LevelSounds::OnCaptureLost);
    _necessaryObjectsEvents.OnShipmentAreaEnter.Subscribe(this, &LevelSounds::OnDelivered);
    _signalBus.Subscribe<VictoryLevelSignal>(this, &LevelSounds::OnVictory);
}

void LevelSounds::LateDispose() {
    _heroesEvents.OnStartCaptureObject.UnsubscribeAll(this);
    _heroesEvents.OnCompleteCaptureObject.UnsubscribeAll(this);
    _heroesEvents.OnLostCaptureObject.UnsubscribeAll(this);
    _necessaryObjectsEvents.OnShipmentAreaEnter.UnsubscribeAll(this);
    // The signal is looked up first because, unlike the event objects above, it has to be declared
    // on the bus.
    if (_signalBus.IsDeclared<VictoryLevelSignal>()) _signalBus.UnsubscribeAll(this);
}

void LevelSounds::Tick() {
    if (_dropPending && !_deliveredThisFrame) _soundService.Play(Sounds::kDrop);
    // Both flags cover only the span between two Ticks, so they are cleared even when nothing
    // played; a stale delivery would silence a later drop.
    _dropPending = false;
    _deliveredThisFrame = false;
    const float dt = engine::Time::deltaTime();
    for (Capturing& capture : _capturing) {
        capture.untilNextTick -= dt;
        capture.left -= dt;
        if (capture.untilNextTick > 0) continue;
        // Adding the interval instead of assigning it keeps the overshoot, so ticks don't drift
        // with the frame rate. A long frame plays at most one tick per capture.
        capture.untilNextTick += kTickInterval;
        // A 1 second capture ticks at 0.2, 0.4, 0.6 and 0.8; at 1.0 nothing is left, so it stays
        // silent.
        if (capture.left > kTickInterval / 2) _soundService.Play(Sounds::kCaptureTick);
    }
}

void LevelSounds::OnCaptureStart(HeroRoot* hero, BaseHold*, float duration) {
    // Drops an earlier entry of the same hero, which would otherwise tick alongside the new one.
    StopTicking(hero);
    _soundService.Play(Sounds::kCaptureTick);
    _capturing.push_back(Capturing{hero, kTickInterval, duration});
}

void LevelSounds::OnCaptureComplete(HeroRoot* hero, BaseHold*) {
    StopTicking(hero);
    // Kept free of duplicates, so a hero that completes several captures counts as one holder.
    if (std::find(_holders.begin(), _holders.end(), hero) == _holders.end()) _holders.push_back(hero);
    _soundService.Play(Sounds::kPickUp);
}

void LevelSounds::OnCaptureLost(HeroRoot* hero, BaseHold*) {
    StopTicking(hero);
    // Only letting go of what was held drops something; walking off a capture is a miss.
    if (ForgetHolder(hero))
        _dropPending = true;
    else
        _soundService.Play(Sounds::kCaptureMiss);
}

void LevelSounds::OnDelivered(InteractiveObjects::InteractiveObjectRoot*) {
    _deliveredThisFrame = true;
    _soundService.Play(Sounds::kDelivery);
}

void LevelSounds::OnVictory() {
    _soundService.Play(Sounds::kVictory);
}

void LevelSounds::StopTicking(const HeroRoot* hero) {
    std::erase_if(_capturing, [hero](const Capturing& c) { return c.hero == hero; });
}

bool LevelSounds::ForgetHolder(const HeroRoot* hero) {
    // The erased count tells OnCaptureLost whether the hero held something, and forgetting it here
    // makes a second loss count as a miss.
    return std::erase(_holders, hero) > 0;
}

}  // namespace Game::Sound
