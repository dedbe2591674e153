#pragma once
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"

namespace Infrastructure::Loaders {

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    // The template at that resource path; null when there is none.
    virtual engine::GameObject* LoadObject(const std::string& path) = 0;

    // The T on the root of the template at path; null when there is no such resource or
    // its root has no T.
    template <class T>
    T* Load(const std::string& path) {
        engine::GameObject* root = LoadObject(path);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return root;
        } else {
            return root ? root->GetComponent<T>() : nullptr;
        }
    }
};

}  // namespace Infrastructure::Loaders
