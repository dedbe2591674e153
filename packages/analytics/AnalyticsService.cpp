/*
 * Distributes analytics events to a list of networks and mirrors each one in the log. Construct
 * supplies the list, Init starts the networks one by one, and Track then passes the same shared
 * parameter map to each in list order before logging it. Focus changes are forwarded only once
 * Init has run.
 */
#include "packages/analytics/AnalyticsService.h"

#include <fmt/format.h>

#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/TypeInfo.h"

namespace com::velmoor::analytics {
namespace {

// "com.velmoor.analytics.AppMetricaAnalyticsNetwork": the dotted form the module's logs use.
std::string FullTypeName(const IAnalyticsNetwork& network) {
    std::string name = engine::di::Demangle(typeid(network).name());
    std::string dotted;
    // Each "::" becomes one dot: in "a::b" the match at index 1 appends '.' and the extra
    // increment skips the second colon, giving "a.b". At the last character compare looks at just
    // what remains, so it stays in range.
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

// Text for the log line only; networks receive the typed values. A missing value becomes empty
// text and booleans are written "True" or "False".
std::string TextOf(const ParameterValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

void AnalyticsService::Construct(std::vector<IAnalyticsNetwork*> networks) {
    _networks = std::move(networks);
    _initialized = false;
}

void AnalyticsService::Init() {
    engine::Log::Info("Initialize AnalyticsService.");
    for (IAnalyticsNetwork* network : _networks) {
        const std::string name = FullTypeName(*network);
        engine::Log::Info("Initialize Analytics Network: {}", name);
        // Caught per network, so one failing SDK does not keep the later ones from starting.
        try {
            network->Init();
        } catch (const std::exception& e) {
            engine::Log::Error("Initialization failed for network: {} \n with exception {}", name, e.what());
        } catch (...) {
            engine::Log::Error("Initialization failed for network: {} \n with exception {}", name,
                               "unknown exception");
        }
    }
    // Set even when some networks failed: it means that initialisation was attempted for all, not
    // that each succeeded.
    _initialized = true;
}

void AnalyticsService::Track(const std::string& eventName, ParameterMapRef parameters, bool sendBuffer) {
    // Must precede the loop and the log call, since DebugLine receives the dereferenced map.
    if (!parameters) parameters = std::make_shared<const ParameterMap>();
    for (IAnalyticsNetwork* network : _networks) network->Track(eventName, parameters, sendBuffer);
    engine::Log::Info(DebugLine(eventName, *parameters));
}

void AnalyticsService::OnApplicationFocus(bool hasFocus) {
    if (!_initialized) return;
    for (IAnalyticsNetwork* network : _networks) network->OnApplicationPause(hasFocus);
}

std::string AnalyticsService::DebugLine(const std::string& eventName, const ParameterMap& parameters) {
    std::string line = "DEBUG_ANALYTICS_LOG: ";
    // The event name is left out too when there are no parameters. With level = 3, an event
    // "start" gives "DEBUG_ANALYTICS_LOG: start : level : 3 ;".
    if (parameters.empty()) return line;
    line += eventName + " : ";
    for (const auto& [key, value] : parameters) line += key + " : " + TextOf(value) + " ;";
    return line;
}

}  // namespace com::velmoor::analytics
