#pragma once
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/assets/ConfigAsset.h"
#include "engine/core/GameObject.h"

namespace engine {

// Assets loaded by path from the running engine's assets folder
// (EngineSettings::assetsPath). Each file is parsed once and cached; the templates stay
// dormant and are never part of a loaded scene, so use Instantiate to get a live copy.
// Paths are relative and stay inside the assets folder: ".." or absolute paths throw
// AssetError. A file that exists but is invalid throws AssetError with every problem.
class Resources {
public:
    // The template at assets/resources/<path>.json, or nullptr when there is none.
    static GameObject* Load(std::string_view path);
    // The component of type T on the template's root; nullptr when there is no such
    // resource or its root has no T.
    template <class T>
    static T* Load(std::string_view path) {
        GameObject* root = Load(path);
        if constexpr (std::is_same_v<T, GameObject>) {
            return root;
        } else {
            return root ? root->GetComponent<T>() : nullptr;
        }
    }

    // The configuration asset at assets/configs/<path>.json, or nullptr when there is none.
    static std::shared_ptr<ConfigAsset> LoadConfig(std::string_view path);
    template <class C>
    static std::shared_ptr<C> LoadConfig(std::string_view path) {
        return std::dynamic_pointer_cast<C>(LoadConfig(path));
    }

    // Drops every cached template and configuration; configurations still held elsewhere
    // stay alive with their holders, the next Load parses the files again.
    static void UnloadUnusedAssets();
};

}  // namespace engine
