#pragma once
#include "engine/core/SceneManager.h"

namespace lanternfall::demos {

// "ads_demo": the render demo with a sandbox interstitial shown over it as soon as one loads.
void RegisterAdsDemo(engine::SceneManager& scenes);

}  // namespace lanternfall::demos
