#pragma once
#include <functional>
#include <string>

#include "packages/ads/Runtime/Interfaces/IDisposable.h"
#include "packages/ads/Runtime/Interfaces/IInitializable.h"

namespace com::velmoor::ads::Runtime::Services {

// The game's door to advertising. Every request is answered exactly once: at once when it
// is refused, else when the ad fails to display or closes.
class IAdsService : public Interfaces::IInitializable, public Interfaces::IDisposable {
public:
    // callback(true) when an interstitial was shown and closed.
    virtual void ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) = 0;
    // callback(true) when the reward was granted before the ad closed.
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) = 0;
};

}  // namespace com::velmoor::ads::Runtime::Services
