/*
 * Delivers events to the social SDK, or queues them while it is not yet initialised. Activate
 * starts the SDK or, if it is ready, signals app activation; the completion callback activates the
 * app and then flushes the queue back through Track.
 */
#include "packages/analytics/FacebookAnalyticsNetworks.h"

#include <exception>

#include "engine/core/Log.h"
#include "packages/analytics/SdkParameters.h"
#include "sdk/socialevents/SocialEvents.h"

namespace com::velmoor::analytics {

using sdk::socialevents::SocialEvents;

void FacebookAnalyticsNetworks::Track(const std::string& eventName, ParameterMapRef parameters, bool) {
    if (!SocialEvents::IsInitialized()) {
        // A null map is queued as it is; the replay through Track turns it into an empty one.
        _buffer->Buffer().push_back(HolderItem{eventName, std::move(parameters)});
        return;
    }
    const ParameterMap empty;
    SocialEvents::LogAppEvent(
        eventName, std::nullopt,
        ToSdkParameters<sdk::socialevents::EventParameters>(parameters ? *parameters : empty));
}

void FacebookAnalyticsNetworks::OnApplicationPause(bool isPaused) {
    if (!isPaused) Activate();
}

void FacebookAnalyticsNetworks::Activate() {
    try {
        if (SocialEvents::IsInitialized()) {
            SocialEvents::ActivateApp();
        } else {
            // The network lives as long as the application context; the SDK drops pending
            // callbacks at shutdown.
            SocialEvents::Init([this] { OnInitComplete(); });
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void FacebookAnalyticsNetworks::OnInitComplete() {
    if (!SocialEvents::IsInitialized()) {
        engine::Log::Error("Failed Initialization FB sdk!!!");
        return;
    }
    SocialEvents::ActivateApp();
    Flush();
}

void FacebookAnalyticsNetworks::Flush() {
    // The check is essential: without a ready SDK, Track would append to the very buffer
    // FlushEvents is walking, and the loop would never reach its end.
    if (SocialEvents::IsInitialized()) _flusher->FlushEvents(*_buffer, *this);
}

}  // namespace com::velmoor::analytics
