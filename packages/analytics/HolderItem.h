#pragma once
#include <string>

#include "packages/analytics/ParameterMap.h"

namespace com::velmoor::analytics {

// An event waiting for its network; Parameters is the map as it was tracked, not a copy.
struct HolderItem {
    std::string EventName;
    ParameterMapRef Parameters;
};

}  // namespace com::velmoor::analytics
