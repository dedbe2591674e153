#pragma once
#include <cstdint>

namespace com::velmoor::ads::Runtime::Ads::Analytics {

// The level that was loaded last, as the analytics events report it.
class ILevelAnalyticsDataProvider {
public:
    virtual ~ILevelAnalyticsDataProvider() = default;
    // Whether it was picked at random because the player is past the level order.
    virtual bool RandomLevel() const = 0;
    // Its 0-based position in the level order.
    virtual int32_t LoadedLevelNumber() const = 0;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
