#pragma once
#include <string>

#include "engine/core/Event.h"
#include "sdk/mediation/AdRecords.h"

namespace sdk::mediation {

class MediationSdkState;

// Everything the SDK reports; only the SDK raises it. Raised on the main thread, in a later frame phase than
// the call that caused them, never inside it. The first argument is the ad unit id.
struct MediationCallbacks {
    engine::Event<engine::OwnedBy<MediationSdkState>, const AdSdkInitInfo&> OnSdkInitializedEvent;

    struct Interstitial {
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdLoadedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdError&>
            OnAdLoadFailedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdError&,
                      const AdDetails&>
            OnAdDisplayFailedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdHiddenEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdDisplayedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdClickedEvent;
    } Interstitial;

    struct Rewarded {
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdLoadedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdError&>
            OnAdLoadFailedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdError&,
                      const AdDetails&>
            OnAdDisplayFailedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdDisplayedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdClickedEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdDetails&>
            OnAdHiddenEvent;
        engine::Event<engine::OwnedBy<MediationSdkState>, const std::string&, const AdReward&,
                      const AdDetails&>
            OnAdReceivedRewardEvent;
    } Rewarded;
};

}  // namespace sdk::mediation
