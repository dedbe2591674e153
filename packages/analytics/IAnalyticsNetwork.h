#pragma once
#include <string>

#include "packages/analytics/ParameterMap.h"

namespace com::velmoor::analytics {

// One analytics backend the service hands every event to.
class IAnalyticsNetwork {
public:
    virtual ~IAnalyticsNetwork() = default;
    virtual void Init() = 0;
    // sendBuffer asks for delivery now instead of in the next batch.
    virtual void Track(const std::string& eventName, ParameterMapRef parameters, bool sendBuffer) = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;
};

}  // namespace com::velmoor::analytics
