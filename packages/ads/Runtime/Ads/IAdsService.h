#pragma once
#include <functional>
#include <string>

namespace com::velmoor::ads::Runtime::Ads {

// The game's one door to advertising. Each request names a placement (used in the
// analytics events) and gets its callback exactly once with the success flag.
class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    virtual void ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) = 0;
    virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) = 0;
};

}  // namespace com::velmoor::ads::Runtime::Ads
