#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/Register.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/IPayload.h"

namespace com::velmoor::analytics::Runtime::Commands {

// Sends one kind of event with the parameters its payload builds at the moment of the
// call. Derived commands only give the container a type to join their own payload to.
class SendEventCommand {
public:
    DI_INJECT(SendEventCommand(AnalyticsService& analyticsService, std::shared_ptr<IPayload> payload))
        : _analyticsService(&analyticsService), _payload(std::move(payload)) {}
    virtual ~SendEventCommand() = default;

    void Execute(const std::string& eventName, bool sendBuffer);

private:
    engine::Ref<AnalyticsService> _analyticsService;
    std::shared_ptr<IPayload> _payload;
};

}  // namespace com::velmoor::analytics::Runtime::Commands
