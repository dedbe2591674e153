/*
 * Raises OnClick for a pointer click only where cheats are allowed; elsewhere the click ends here
 * without an event.
 */
#include "game/Cheats/CheatActivator.h"

#include "engine/core/Application.h"

namespace Cheats {

bool CheatActivator::CheatsAllowed() {
#ifdef LANTERNFALL_DEVELOPMENT_BUILD
    return engine::Application::isDevelopmentBuild();
#else
    return false;
#endif
}

void CheatActivator::OnPointerClick(engine::ui::PointerEventData&) {
    if (CheatsAllowed()) OnClick.Invoke();
}

}  // namespace Cheats
