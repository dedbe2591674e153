#pragma once
#include <string>

#include "engine/core/Event.h"
#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "packages/ads/Runtime/Interfaces/IDisposable.h"
#include "packages/ads/Runtime/Interfaces/IInitializable.h"

namespace com::velmoor::ads::Runtime::Ads {

// One ad type: loaded when the SDK is ready and again after every shown ad; its display
// events, first argument the ad unit id.
class IAds : public Interfaces::IInitializable, public Interfaces::IDisposable {
public:
    engine::Event<engine::OwnedBy<IAds>, const std::string&, const Adapters::AdDetails&> OnDisplayed;
    engine::Event<engine::OwnedBy<IAds>, const std::string&, const Adapters::AdDetails&> OnClicked;
    engine::Event<engine::OwnedBy<IAds>, const std::string&, const Adapters::AdError&,
                  const Adapters::AdDetails&>
        OnFailedToDisplay;
    engine::Event<engine::OwnedBy<IAds>, const std::string&, const Adapters::AdDetails&> OnHidden;

    virtual bool AdsReady() const = 0;
    // The presenters pass the ad unit id of the configuration.
    virtual void Show(const std::string& placement) = 0;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace com::velmoor::ads::Runtime::Ads
