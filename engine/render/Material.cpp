/*
 * Turns shader property names into integer ids, one id per distinct name, under a lock.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    // Interned names; the lit shader's own properties have fixed ids.
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids = {{"_Color", kColor},
                                                       {"_EmissionColor", kEmissionColor},
                                                       {"_ShineLocation", kShineLocation},
                                                       {"_ShineWidth", kShineWidth}};
    std::lock_guard lock(mutex);
    // A known name keeps its id, since emplace leaves an existing entry alone; the first new name
    // gets 4 + 1 = 5.
    auto [it, added] = ids.emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

}  // namespace engine
