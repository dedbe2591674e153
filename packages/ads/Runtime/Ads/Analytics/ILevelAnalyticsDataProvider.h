#pragma once
#include <cstdint>

namespace com::velmoor::ads::Runtime::Ads::Analytics {

// Facts about the loaded level that analytics events report; the level loader answers.
class ILevelAnalyticsDataProvider {
public:
    virtual ~ILevelAnalyticsDataProvider() = default;
    // The level was picked at random: the player's level index lies past the level order.
    virtual bool RandomLevel() const = 0;
    // 0-based position of the loaded level in the level order.
    virtual int32_t LoadedLevelNumber() const = 0;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
