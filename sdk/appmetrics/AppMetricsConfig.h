#pragma once
#include <cstdint>

#include "engine/assets/ConfigAsset.h"

namespace sdk::appmetrics {

// How the stand-in SDK batches: reported events are written once this many are buffered,
// or earlier when the caller sends the buffer.
class AppMetricsConfig : public engine::ConfigAsset {
public:
    int32_t batchSize = 20;
};

}  // namespace sdk::appmetrics
