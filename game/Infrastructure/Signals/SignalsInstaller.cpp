/*
 * Installs the signal bus, then declares the game scene's signal types on the container, each type
 * acting as its own key.
 */
#include "game/Infrastructure/Signals/SignalsInstaller.h"

#include "game/Infrastructure/Signals/Signals.h"

namespace Infrastructure::Signals {

void SignalsInstaller::InstallBindings(engine::di::DiContainer& container) {
    container.Install<engine::di::SignalBusInstaller>();
    // A signal type added to Signals.h needs its own line in this list to be declared.
    container.DeclareSignal<StartGameSignal>();
    container.DeclareSignal<SkipLevelSignal>();
    container.DeclareSignal<NextLevelSignal>();
    container.DeclareSignal<VictoryLevelSignal>();
    container.DeclareSignal<FailLevelSignal>();
    container.DeclareSignal<RestartLevelSignal>();
    container.DeclareSignal<DropButtonClickSignal>();
    container.DeclareSignal<SwitchHeroTutorialSignal>();
}

}  // namespace Infrastructure::Signals
