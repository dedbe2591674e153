#pragma once
#include <memory>

#include "packages/analytics/ParameterMap.h"

namespace com::velmoor::analytics {

// Builds the parameters of one event, at the moment it is sent.
class IPayload {
public:
    virtual ~IPayload() = default;
    // A new map for every call.
    virtual std::shared_ptr<ParameterMap> Get() = 0;
};

}  // namespace com::velmoor::analytics
