/*
 * Picks the data folder from the environment and reads the UTC clock. A variable that is set but
 * empty counts as unset, so the next choice is tried.
 */
#include "engine/core/Application.h"

#include <chrono>
#include <cstdlib>

namespace engine {

std::filesystem::path Application::DefaultDataPath() {
    if (const char* dir = std::getenv("LANTERNFALL_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lanternfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lanternfall";
    return std::filesystem::current_path() / "lanternfall-data";
}

int64_t WallClock::UtcNowSeconds() {
    // An override stands still until SetOverride or Advance changes it.
    if (s_override) return *s_override;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
