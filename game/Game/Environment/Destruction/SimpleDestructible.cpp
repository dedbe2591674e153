#include "game/Game/Environment/Destruction/SimpleDestructible.h"

namespace Game::Environment::Destruction {

void SimpleDestructible::Destroy() {
    if (IsDestroyRequested()) return;
    if (auto* intact = entirePart.Get()) intact->SetActive(false);
    if (auto* broken = cutPart.Get()) broken->SetActive(true);
    engine::Destroy(*this);
    if (auto* shape = collider.Get()) engine::Destroy(*shape);
}

}  // namespace Game::Environment::Destruction
