#pragma once
#include "engine/di/DiContainer.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"

namespace Infrastructure::LateInjection {

// Levels are instantiated outside the container; this hands their components the game
// scene's services. Only active components are injected, in hierarchy order; an object
// shared by several late-injectable hierarchies is injected once per hierarchy, which is
// harmless because Construct only stores what it gets.
class LateInjector : public ILateInjector {
public:
    // Not a constructor: the container's constructor declaration would clash with Inject.
    void Construct(engine::di::DiContainer& container) { _container = &container; }

    void Inject(engine::GameObject& root) override;

private:
    engine::di::DiContainer* _container = nullptr;
};
DI_REGISTER(LateInjector, ILateInjector);

}  // namespace Infrastructure::LateInjection
