/*
 * Drives a BlinkSetter from a coroutine that Start launches once. Since needBlink is read only
 * there, turning it on later starts nothing.
 */
#include "game/Game/InteractiveObjects/BlinkComponent.h"

#include "engine/core/Time.h"

namespace Game::InteractiveObjects {

void BlinkComponent::Start() {
    if (!needBlink || !setter) return;
    setter->SetBlinkWidth(kShineWidth);
    StartCoroutine(Sweep());
}

// Runs on this component, so it ends when the object goes.
engine::Routine BlinkComponent::Sweep() {
    while (true) {
        // Scaling by frame time keeps the pace independent of frame rate: at 0.75 per second a
        // sweep takes about 1.33 seconds.
        _currentLocationValue += blinkSpeed * engine::Time::deltaTime();
        if (setter) setter->SetBlinkLocation(_currentLocationValue);
        // The value may overshoot 1, which the setter clamps. The reset waits until after the next
        // frame, so the end position is shown first.
        if (_currentLocationValue >= 1) _isBorderValue = true;
        co_await engine::NextFrame();
        if (!_isBorderValue) continue;
        _isBorderValue = false;
        _currentLocationValue = 0;
        if (setter) {
            setter->SetBlinkLocation(0);
            setter->SetBlinkWidth(0);
        }
        co_await engine::WaitForSeconds(pauseTime);
        if (setter) setter->SetBlinkWidth(kShineWidth);
    }
}

}  // namespace Game::InteractiveObjects
