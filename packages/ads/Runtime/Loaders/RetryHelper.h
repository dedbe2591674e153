#pragma once
#include <cstdint>

namespace com::velmoor::ads::Runtime::Loaders {

// Counts consecutive failed loads and spaces the retries: 2, 4, 8, 16, 32, then 64 ms.
class RetryHelper {
public:
    void UpRetryCounter() { ++_retryAttempt; }
    void ResetRetryCounter() { _retryAttempt = 0; }
    // 2^min(6, attempts) milliseconds; the counter itself grows without bound.
    int32_t GetRetryDelayInMillis() const;

private:
    int32_t _retryAttempt = 0;
};

}  // namespace com::velmoor::ads::Runtime::Loaders
