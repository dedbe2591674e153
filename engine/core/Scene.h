#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace engine {

// Per-scene engine state (a physics world, a navigation mesh, a UI root...). Created on
// first use, destroyed after the scene's objects when the scene unloads.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
};

class Scene {
public:
    explicit Scene(std::string name, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isPersistent() const { return _persistent; }
    bool isLoaded() const { return _loaded; }
    // Ends when the scene unloads: scene-owned tweens and tasks stop with it.
    LifetimeToken lifetime() const { return _lifetime.Token(); }

    GameObject& CreateGameObject(std::string name = "GameObject");
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return _roots; }
    // Finds an object by a slash-separated path from a root ("Canvas/Panel/Button").
    GameObject* Find(std::string_view path) const;

    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& root : _roots) root->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : _roots)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T, class... A>
    T& GetOrAddSystem(A&&... args) {
        if (T* t = GetSystem<T>()) return *t;
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        _systems.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& [type, sys] : _systems)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
        return nullptr;
    }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class PlayerLoop;

    void DestroyAllObjects();  // with OnDisable/OnDestroy callbacks
    void DestroySystems();

    std::string _name;
    bool _persistent;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
    // Per callback phase, every component of this scene whose type overrides it, in tree
    // order, whether or not it is enabled or its object active (the player loop checks
    // that as it calls). Rebuilt lazily from the tree when a phase's bit is in
    // _callbacksDirty: components added or destroyed, objects moved or reordered.
    std::vector<Component*> _callbacks[3];
    std::uint8_t _callbacksDirty = kAllPhases;
    Lifetime _lifetime;
};

}  // namespace engine
