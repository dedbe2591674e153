#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class GameObject;
void WakeHierarchy(GameObject& root);

// A node of the scene graph: owns its components (the Transform first) and its children.
class GameObject final : public Object {
public:
    // Creates a root object in the active scene, or a child of parent.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& CreateChild(std::string name = "GameObject");
    ~GameObject() override;

    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = MakeComponent<T>(std::forward<A>(args)...);
        T& ref = *owned;
        AddComponent(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Self first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents(out);
        for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy) o->GetComponents(out);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    GameObject& GetChild(size_t i) const { return *_children.at(i); }
    // Direct child by name, or nullptr.
    GameObject* FindChild(std::string_view name) const;

    // Re-parents (nullptr: root of this object's scene).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Moves a root object to another scene.
    void MoveToScene(Scene& scene);

    // True while built under a DormantScope and not yet woken.
    bool isDormant() const { return _dormant; }

private:
    friend class Scene;
    friend class PlayerLoop;
    friend class Transform;
    friend class Component;
    friend void WakeHierarchy(GameObject& root);
    GameObject(std::string name, Scene* scene, GameObject* parent);

    void Activate();    // activeInHierarchy became true
    void Deactivate();  // activeInHierarchy became false
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene* scene);
    void WakeComponent(Component& c);
    std::unique_ptr<GameObject> Detach();
    void Attach(std::unique_ptr<GameObject> child, int index = -1);
    // Adds sign times this subtree's wanting counts to every ancestor.
    void PropagateWants(int sign);
    void CountWants(std::uint8_t phases, int sign);
    // The phases some component on this object or below overrides.
    std::uint8_t WantedPhases() const;
    // This subtree was added to, removed from or moved within its scene's tree.
    void MarkCallbacksDirty() const;

    Scene* _scene;
    GameObject* _parent;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _dormant = false;
    // Per callback phase: components on this object and its descendants whose type
    // overrides that callback. The player loop skips subtrees where it is zero.
    std::uint32_t _wants[3] = {0, 0, 0};
    // callbackPhases() of each component, in the same order: the walk reads these
    // instead of visiting every component.
    std::vector<std::uint8_t> _componentPhases;
};

// Objects created while one exists stay dormant (no Awake, no OnEnable) until
// WakeHierarchy; loaders and the container use it to inject before waking.
class DormantScope {
public:
    DormantScope();
    ~DormantScope();
    DormantScope(const DormantScope&) = delete;
    DormantScope& operator=(const DormantScope&) = delete;
    static bool Active();
};

// Wakes a dormant tree: Awake and OnEnable in hierarchy order for its active objects.
void WakeHierarchy(GameObject& root);

// Deferred destruction: the object or component goes in this frame's destroy phase.
void Destroy(Object* object);
inline void Destroy(Object& object) {
    Destroy(&object);
}

// Moves a root object (or the root of the given object) to the persistent scene.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
