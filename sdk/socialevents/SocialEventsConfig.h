#pragma once
#include <cstdint>

#include "engine/assets/ConfigAsset.h"

namespace sdk::socialevents {

// How the stand-in SDK behaves: how long its initialisation takes (real time) and whether
// it ends uninitialised, as it does on a phone without the social app or network.
class SocialEventsConfig : public engine::ConfigAsset {
public:
    static constexpr const char* kAssetPath = "sdk/SocialEvents";

    int32_t initDelayMs = 500;
    bool failInitialization = false;
};

}  // namespace sdk::socialevents
