#include "packages/ads/Runtime/Loaders/RetryHelper.h"

#include <algorithm>
#include <cmath>

namespace com::velmoor::ads::Runtime::Loaders {

int32_t RetryHelper::GetRetryDelayInMillis() const {
    // Milliseconds on purpose: a missing ad is retried almost at once.
    return static_cast<int32_t>(std::pow(2.0f, static_cast<float>(std::min(6, _retryAttempt))));
}

}  // namespace com::velmoor::ads::Runtime::Loaders
