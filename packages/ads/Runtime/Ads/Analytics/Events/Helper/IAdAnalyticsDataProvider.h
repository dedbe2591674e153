#pragma once
#include <string>

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper {

// The state of one ad request that its events report: written by the presenter, read by
// the payloads when an event is built.
class IAdAnalyticsDataProvider {
public:
    virtual ~IAdAnalyticsDataProvider() = default;
    virtual bool Clicked() const = 0;
    virtual const std::string& Placement() const = 0;
    virtual const std::string& Result() const = 0;
    virtual void Click() = 0;
    virtual void SetResult(const std::string& result) = 0;
    virtual void SetPlacement(const std::string& placement) = 0;
    // Not clicked, empty placement and result.
    virtual void Reset() = 0;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper
