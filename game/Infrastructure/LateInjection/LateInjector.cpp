/*
 * Gathers the active late-injectable components below a root and injects each one's reference
 * hierarchy through the container that Construct stored, so Construct has to run before Inject.
 */
#include "game/Infrastructure/LateInjection/LateInjector.h"

#include <vector>

#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Infrastructure::LateInjection {

void LateInjector::Inject(engine::GameObject& root) {
    std::vector<ILateInjectable*> injectables;
    root.GetComponentsInChildren(injectables, /*includeInactive=*/false);
    for (ILateInjectable* injectable : injectables) {
        _container->InjectGameObject(injectable->InjectReference(), /*includeInactive=*/false);
    }
}

}  // namespace Infrastructure::LateInjection
