#pragma once
#include <string>
#include <utility>

#include "engine/assets/Resources.h"

namespace engine {

// A field that names another template by resource path ("prefabs/Hero"). The template
// loads on first use; Instantiate(*ref.Get()) makes a copy.
template <class T = GameObject>
class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    bool empty() const { return _path.empty(); }
    explicit operator bool() const { return !_path.empty(); }
    // The cached template (the component T on its root); nullptr when empty or missing.
    T* Get() const { return _path.empty() ? nullptr : Resources::Load<T>(_path); }
    bool operator==(const PrefabRef&) const = default;

private:
    std::string _path;
};

}  // namespace engine
