/*
 * Converts UTC time points to Unix counts by subtracting one shared epoch constant, and builds the
 * current time from the engine's clock.
 */
#include "packages/engineextensions/DateTimeExtensions.h"

#include "engine/core/Application.h"

namespace com::velmoor::engineextensions {
using namespace std::chrono;

const DateTimeExtensions::DateTime DateTimeExtensions::UnixEpoch{};

int32_t DateTimeExtensions::UnixTimeToSeconds(DateTime dateTime) {
    // duration_cast truncates toward zero; the narrowing is modular (defined since C++20).
    return static_cast<int32_t>(duration_cast<seconds>(dateTime - UnixEpoch).count());
}

int64_t DateTimeExtensions::NowUnixWithMillis(DateTime dateTime) {
    return duration_cast<milliseconds>(dateTime - UnixEpoch).count();
}

DateTimeExtensions::DateTime DateTimeExtensions::UtcNow() {
    // seconds holds an integer, so the result has no fraction and NowUnixWithMillis of it is a
    // multiple of 1000.
    return DateTime(seconds(engine::WallClock::UtcNowSeconds()));
}

}  // namespace com::velmoor::engineextensions
