/*
 * Holds the parameter keys that ad payloads share, so that the same fact is reported under the
 * same key in different events.
 */
#pragma once

namespace com::velmoor::ads::Runtime::Ads::Analytics {

struct ParameterNames {
    static constexpr const char* AdType = "ad_type";
    static constexpr const char* Placement = "placement";
    static constexpr const char* Connection = "connection";
    static constexpr const char* LevelType = "level_type";
    static constexpr const char* Result = "result";
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
