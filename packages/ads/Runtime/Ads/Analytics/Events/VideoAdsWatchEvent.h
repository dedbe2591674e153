#pragma once
#include <memory>

#include "engine/di/Register.h"
#include "packages/analytics/Runtime/Commands/SendEventCommand.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events {

// Its own type lets the container give it its payload.
class VideoAdsWatchEvent : public com::velmoor::analytics::Runtime::Commands::SendEventCommand {
public:
    DI_INJECT(VideoAdsWatchEvent(com::velmoor::analytics::AnalyticsService& analyticsService,
                                 std::shared_ptr<com::velmoor::analytics::IPayload> payload))
        : SendEventCommand(analyticsService, std::move(payload)) {}
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events
