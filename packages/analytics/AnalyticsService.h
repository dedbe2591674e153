#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "packages/analytics/IAnalyticsNetwork.h"
#include "packages/analytics/ParameterMap.h"

namespace com::velmoor::analytics {

// The game's one entry for analytics events: hands each event to every network in order
// and writes it to the log. Lives on its own persistent object, "Analytics Service".
class AnalyticsService : public engine::Component, public engine::di::IInitializable {
public:
    void Construct(std::vector<IAnalyticsNetwork*> networks);

    // Initialises every network once; a network that throws is logged and skipped.
    void Init();
    // A null map is delivered as an empty one.
    void Track(const std::string& eventName, ParameterMapRef parameters, bool sendBuffer);

    bool IsInitialized() const { return _initialized; }

    // The container's start hook: the networks start as soon as the application context
    // is built, so the social network's buffer cannot grow unbounded for want of a call.
    void Initialize() override { Init(); }
    void OnApplicationFocus(bool hasFocus) override;

    // "DEBUG_ANALYTICS_LOG: <event> : <key> : <value> ;<key> : <value> ;" ("DEBUG_ANALYTICS_LOG: "
    // alone for an empty map).
    static std::string DebugLine(const std::string& eventName, const ParameterMap& parameters);

private:
    // Owned by the application context, which outlives this persistent object.
    std::vector<IAnalyticsNetwork*> _networks;
    bool _initialized = false;
};
DI_REGISTER(AnalyticsService);

}  // namespace com::velmoor::analytics
