/*
 * Translates each event into the app-metrics SDK's own parameter type and reports it immediately,
 * dropping it with a warning if the SDK object no longer exists.
 */
#include "packages/analytics/AppMetricaAnalyticsNetwork.h"

#include "engine/core/Log.h"
#include "packages/analytics/SdkParameters.h"

namespace com::velmoor::analytics {

void AppMetricaAnalyticsNetwork::Track(const std::string& eventName, ParameterMapRef parameters,
                                       bool sendBuffer) {
    if (!_appMetrica) {
        engine::Log::Warning("AppMetrica is gone; '{}' was not reported", eventName);
        return;
    }
    const ParameterMap empty;
    _appMetrica->ReportEvent(
        eventName, ToSdkParameters<sdk::appmetrics::EventParameters>(parameters ? *parameters : empty));
    // Comes after ReportEvent so that the buffer being sent includes this event.
    if (sendBuffer) _appMetrica->SendEventsBuffer();
}

}  // namespace com::velmoor::analytics
