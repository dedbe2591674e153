/*
 * Builds the payload's parameters and tracks them through the analytics service.
 */
#include "packages/analytics/Runtime/Commands/SendEventCommand.h"

#include "engine/core/Log.h"

namespace com::velmoor::analytics::Runtime::Commands {

void SendEventCommand::Execute(const std::string& eventName, bool sendBuffer) {
    // Checked first, so no parameters are built for an event that cannot be tracked.
    if (!_analyticsService) {
        engine::Log::Warning("The analytics service is gone; '{}' was not tracked", eventName);
        return;
    }
    _analyticsService->Track(eventName, _payload->Get(), sendBuffer);
}

}  // namespace com::velmoor::analytics::Runtime::Commands
