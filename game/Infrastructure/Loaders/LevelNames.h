#pragma once
#include <string>

namespace Infrastructure::Loaders {

// Where levels live among the resources, and which names the level order may use: shared by
// the level loader and by the level order's own check (and so the validator).
struct LevelNames {
    static constexpr const char* kLevelsFolder = "levels/";

    // Throws LevelLoadError unless name is a plain resource name below "levels/":
    // letters, digits, '_', '-' and '/', no "..", not starting with '/'.
    static void Check(const std::string& name);
};

}  // namespace Infrastructure::Loaders
