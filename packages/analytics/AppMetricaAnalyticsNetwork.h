#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/Register.h"
#include "packages/analytics/IAnalyticsNetwork.h"
#include "sdk/appmetrics/AppMetrica.h"

namespace com::velmoor::analytics {

// The app-metrics network: every event goes to the SDK at once; the SDK batches them
// unless the event asks for its buffer to be sent.
class AppMetricaAnalyticsNetwork : public IAnalyticsNetwork {
public:
    // The SDK object the installer made and activated.
    DI_INJECT(AppMetricaAnalyticsNetwork(sdk::appmetrics::AppMetrica& appMetrica))
        : _appMetrica(&appMetrica) {}

    // The SDK was started by the installer.
    void Init() override {}
    void Track(const std::string& eventName, ParameterMapRef parameters, bool sendBuffer) override;
    void OnApplicationPause(bool) override {}

private:
    engine::Ref<sdk::appmetrics::AppMetrica> _appMetrica;
};
DI_REGISTER_ORDERED(AppMetricaAnalyticsNetwork, 0, IAnalyticsNetwork);

}  // namespace com::velmoor::analytics
