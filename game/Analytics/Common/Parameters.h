/*
 * Keys under which the level payloads add their values and the report looks them up; the report
 * finds a value only under exactly the same key.
 */
#pragma once

namespace Analytics::Common {

// Parameter keys of the level events.
class Parameters {
public:
    static constexpr const char* LevelNumber = "level_number";
    static constexpr const char* LevelCount = "level_count";
    static constexpr const char* LevelRandom = "level_random";
    static constexpr const char* Result = "result";
    static constexpr const char* Time = "time";
    static constexpr const char* Progress = "progress";
    static constexpr const char* ChunkNumber = "chunk_number";
};

}  // namespace Analytics::Common
