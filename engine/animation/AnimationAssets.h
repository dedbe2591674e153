#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"

namespace engine {

// Clips and controllers from assets/animation/<path>.json, parsed once per engine and shared
// by its animators; they go with the engine (without one, each load parses afresh). Paths
// stay inside the assets folder; a missing or invalid file throws AssetError naming the
// file, the JSON pointer and what is wrong.
class AnimationAssets {
public:
    static std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
    static std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);

    // Parsing without the file system (tests and code-built rigs). loadClip resolves the
    // clip paths a controller names.
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;
    static std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& j, const std::string& file);
    static std::shared_ptr<AnimatorController> ParseController(const nlohmann::json& j,
                                                               const std::string& file,
                                                               const ClipLoader& loadClip);
    // Forgets what the running engine parsed.
    static void ClearCache();
};

}  // namespace engine
