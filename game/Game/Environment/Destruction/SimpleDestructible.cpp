/*
 * Breaks the prop in one call: it plays the sound, swaps the models, then removes this component
 * and the collider while the game object itself stays.
 */
#include "game/Game/Environment/Destruction/SimpleDestructible.h"

#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"

namespace Game::Environment::Destruction {

void SimpleDestructible::Destroy() {
    // Covers a second call that arrives while the removal is still pending.
    if (IsDestroyRequested()) return;
    if (_soundService) _soundService->Play(Infrastructure::Sound::Sounds::kVase);
    if (auto* intact = entirePart.Get()) intact->SetActive(false);
    if (auto* broken = cutPart.Get()) broken->SetActive(true);
    engine::Destroy(*this);
    if (auto* shape = collider.Get()) engine::Destroy(*shape);
}

}  // namespace Game::Environment::Destruction
