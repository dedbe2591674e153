#pragma once
#include <memory>

#include "engine/di/Register.h"
#include "packages/analytics/Runtime/Commands/SendEventCommand.h"

namespace Analytics::Commands {

// Its own type lets the container give it the level-finish payload.
class SendFinishLevelEventCommand : public com::velmoor::analytics::Runtime::Commands::SendEventCommand {
public:
    DI_INJECT(SendFinishLevelEventCommand(com::velmoor::analytics::AnalyticsService& analyticsService,
                                          std::shared_ptr<com::velmoor::analytics::IPayload> payload))
        : SendEventCommand(analyticsService, std::move(payload)) {}
};

}  // namespace Analytics::Commands
