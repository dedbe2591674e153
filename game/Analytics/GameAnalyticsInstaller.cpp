/*
 * Wires the level events into the container. Both payloads are bound to the same IPayload
 * interface, and the type of the command being built decides which one it receives.
 */
#include "game/Analytics/GameAnalyticsInstaller.h"

#include "game/Analytics/Commands/SendFinishLevelEventCommand.h"
#include "game/Analytics/Commands/SendStartLevelEventCommand.h"
#include "game/Analytics/GameAnalytics.h"
#include "game/Analytics/Payloads/FinishLevelEventPayload.h"
#include "game/Analytics/Payloads/StartLevelEventPayload.h"

namespace Analytics {

using com::velmoor::analytics::IPayload;

void GameAnalyticsInstaller::InstallBindings(engine::di::DiContainer& container) {
    container.Bind<IPayload>()
        .To<Payloads::StartLevelEventPayload>()
        .AsTransient()
        .WhenInjectedInto<Commands::SendStartLevelEventCommand>();
    // The command is single, so it is built once with its payload; later events get current values
    // because the payload reads its services on each Get.
    container.Bind<Commands::SendStartLevelEventCommand>().AsSingle();
    container.Bind<IPayload>()
        .To<Payloads::FinishLevelEventPayload>()
        .AsTransient()
        .WhenInjectedInto<Commands::SendFinishLevelEventCommand>();
    container.Bind<Commands::SendFinishLevelEventCommand>().AsSingle();
    container.Bind<GameAnalytics>().AsSingle();
}

}  // namespace Analytics
