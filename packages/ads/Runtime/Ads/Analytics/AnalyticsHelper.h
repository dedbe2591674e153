#pragma once
#include <string>

#include "engine/core/Application.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics {

class AnalyticsHelper {
public:
    // "1" while the device reports any internet reachability, else "0"; read per event.
    static std::string Connection() {
        return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable ? "1"
                                                                                                        : "0";
    }
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
