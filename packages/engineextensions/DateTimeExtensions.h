#pragma once
#include <chrono>
#include <cstdint>

namespace com::velmoor::engineextensions {

// Unix time of date-times. A date-time is a UTC system_clock time point.
class DateTimeExtensions {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // 1970-01-01 00:00:00 UTC.
    static const DateTime UnixEpoch;

    // Whole seconds since the epoch, truncated toward zero. Stored in 32 bits like the
    // saved times that use it, so it wraps in 2038.
    static int32_t UnixTimeToSeconds(DateTime dateTime);
    // Whole milliseconds since the epoch, truncated toward zero.
    static int64_t NowUnixWithMillis(DateTime dateTime);

    // "Now" from the engine's UTC wall clock (which tests may pin).
    static DateTime UtcNow();
};

}  // namespace com::velmoor::engineextensions
