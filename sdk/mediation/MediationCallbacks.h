#pragma once
#include <string>

#include "engine/core/Event.h"
#include "sdk/mediation/AdRecords.h"

namespace sdk::mediation {

class MediationSdkState;

// An event only the SDK's state raises.
template <class... Args>
using SdkEvent = engine::Event<engine::OwnedBy<MediationSdkState>, Args...>;

// Everything the SDK reports; only the SDK raises it. Raised on the main thread, in a later frame phase than
// the call that caused them, never inside it. The first argument is the ad unit id.
struct MediationCallbacks {
    SdkEvent<const AdSdkInitInfo&> OnSdkInitializedEvent;

    struct Interstitial {
        SdkEvent<const std::string&, const AdDetails&> OnAdLoadedEvent;
        SdkEvent<const std::string&, const AdError&> OnAdLoadFailedEvent;
        SdkEvent<const std::string&, const AdError&, const AdDetails&> OnAdDisplayFailedEvent;
        SdkEvent<const std::string&, const AdDetails&> OnAdHiddenEvent;
        SdkEvent<const std::string&, const AdDetails&> OnAdDisplayedEvent;
        SdkEvent<const std::string&, const AdDetails&> OnAdClickedEvent;
    } Interstitial;

    struct Rewarded {
        SdkEvent<const std::string&, const AdDetails&> OnAdLoadedEvent;
        SdkEvent<const std::string&, const AdError&> OnAdLoadFailedEvent;
        SdkEvent<const std::string&, const AdError&, const AdDetails&> OnAdDisplayFailedEvent;
        SdkEvent<const std::string&, const AdDetails&> OnAdDisplayedEvent;
        SdkEvent<const std::string&, const AdDetails&> OnAdClickedEvent;
        SdkEvent<const std::string&, const AdDetails&> OnAdHiddenEvent;
        SdkEvent<const std::string&, const AdReward&, const AdDetails&> OnAdReceivedRewardEvent;
    } Rewarded;
};

}  // namespace sdk::mediation
