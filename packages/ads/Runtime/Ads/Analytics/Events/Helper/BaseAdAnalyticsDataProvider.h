/*
 * Stores the click flag, placement and result of an ad request in plain members. Values stay until
 * overwritten or reset, so one request's data carries over into the next without a Reset.
 */
#pragma once
#include <string>

#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/IAdAnalyticsDataProvider.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper {

class BaseAdAnalyticsDataProvider : public IAdAnalyticsDataProvider {
public:
    bool Clicked() const override { return _clicked; }
    // Returns a reference to the live member, so a caller that needs the value after a later set
    // or Reset must copy it.
    const std::string& Placement() const override { return _placement; }
    const std::string& Result() const override { return _result; }
    void Click() override { _clicked = true; }
    void SetResult(const std::string& result) override { _result = result; }
    void SetPlacement(const std::string& placement) override { _placement = placement; }
    void Reset() override {
        _clicked = false;
        _placement.clear();
        _result.clear();
    }

private:
    bool _clicked = false;
    std::string _placement;
    std::string _result;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper
