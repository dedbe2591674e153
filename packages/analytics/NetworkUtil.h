#pragma once
#include "engine/core/Application.h"

namespace com::velmoor::analytics {

class NetworkUtil {
public:
    // The device reports some internet reachability.
    static bool HasConnection() {
        return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    }
};

}  // namespace com::velmoor::analytics
