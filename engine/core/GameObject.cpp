/*
 * Keeps the tree of game objects and drives component callbacks as objects are created, moved,
 * switched on or off and woken. A parent, or the scene for roots, owns its objects through unique
 * pointers, so moving one passes that ownership through Detach. State changes first refresh the
 * active flags of the whole subtree and only then run callbacks, which may themselves change the
 * tree. Dormant objects take part in the structure but get no callbacks until WakeHierarchy. Each
 * object also counts, for itself and its descendants, the components wanting each per-frame
 * callback, and structural changes keep those counts and the scene's dirty mask current.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// A depth, not a flag, so scopes can nest: ending an inner one leaves the outer in force. Objects
// built under a scope stay dormant after it ends.
int g_dormantDepth = 0;
}

DormantScope::DormantScope() {
    ++g_dormantDepth;
}
DormantScope::~DormantScope() {
    --g_dormantDepth;
}
bool DormantScope::Active() {
    return g_dormantDepth > 0;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    if (parent) return parent->gameObject().CreateChild(std::move(name));
    Engine* engine = Engine::Current();
    if (!engine || !engine->scenes().activeScene())
        throw std::logic_error("GameObject::Create needs a running engine with an active scene");
    return engine->scenes().activeScene()->CreateGameObject(std::move(name));
}

GameObject::GameObject(std::string name, Scene* scene, GameObject* parent)
    : Object(std::move(name)), _scene(scene), _parent(parent) {
    // A child of a dormant object is dormant too, even when created after the scope has ended.
    _dormant = DormantScope::Active() || (parent && parent->_dormant);
    _activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    if (parent) _layer = parent->_layer;
    auto t = MakeComponent<Transform>();
    t->_gameObject = this;
    // The Transform is marked as fully started, so WakeComponent finds nothing to call on it, and
    // its phase mask of 0 asks for no per-frame callbacks.
    t->_awoken = true;
    t->_started = true;
    t->_live = true;
    _transform = t.get();
    _components.push_back(std::move(t));
    _componentPhases.push_back(0);
}

GameObject::~GameObject() {
    // Children go first, then components in reverse order of addition.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), _scene, this));
    GameObject& ref = *child;
    _children.push_back(std::move(child));
    return ref;
}

void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (auto& c : _children) c->SetLayerRecursively(layer);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent: null component");
    component->_gameObject = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    // Kept parallel to _components, one mask at the same index. Wants are counted even for a
    // dormant or inactive object, so waking it later needs no recount.
    _componentPhases.push_back(ref._callbackPhases);
    CountWants(ref._callbackPhases, +1);
    if (!_dormant && _activeInHierarchy) WakeComponent(ref);
    return ref;
}

void GameObject::WakeComponent(Component& c) {
    if (c.IsDestroyRequested()) return;
    // Awake runs once, even for a disabled component, as long as the object is awake and active.
    if (!c._awoken) {
        c._awoken = true;
        detail::StartedBy starter(c);
        c.Awake();
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    if (c._enabled && !c._live && _activeInHierarchy && !_dormant) {
        // Set before the callback, so a SetEnabled(false) inside OnEnable finds the component live
        // and runs OnDisable.
        c._live = true;
        detail::StartedBy starter(c);
        c.OnEnable();
        if (!c._started) PlayerLoop::ScheduleStart(c);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (auto& c : _children) c->RefreshActiveInHierarchy();
}

void GameObject::Activate() {
    // By index, because Awake or OnEnable may add components and make the vector grow. One added
    // meanwhile has already been woken by AddComponent, and visiting it again does nothing.
    for (size_t i = 0; i < _components.size(); ++i) {
        // A callback may have deactivated this object again; the rest then waits for the next
        // activation.
        if (!_activeInHierarchy) return;
        WakeComponent(*_components[i]);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        if (!_activeInHierarchy) return;
        GameObject& child = *_children[i];
        if (child._activeInHierarchy && !child._dormant) child.Activate();
    }
}

void GameObject::Deactivate() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        // Stopped on disabled components too, since disabling alone does not stop routines.
        c.StopAllCoroutines();
        if (c._live && &c != _transform) {
            c._live = false;
            detail::StartedBy starter(c);
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        GameObject& child = *_children[i];
        // The hierarchy flags are already cleared here, so _activeSelf tells which children were
        // on until now. One that was off itself had its OnDisable calls earlier.
        if (child._activeSelf && !child._dormant) child.Deactivate();
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    if (_dormant) return;
    // Callbacks follow the effective state: switching on an object under an inactive parent
    // changes only its own flag.
    if (!was && _activeInHierarchy) {
        Activate();
    } else if (was && !_activeInHierarchy) {
        Deactivate();
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Direct children only; of several with the same name the first wins.
    for (auto& c : _children)
        if (c->name() == name) return c.get();
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) throw std::logic_error("GameObject is not in its parent's list");
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Must run while _parent is still set, as the walk up the old ancestors starts there.
    PropagateWants(-1);
    MarkCallbacksDirty();
    _parent = nullptr;
    return owned;
}

void GameObject::Attach(std::unique_ptr<GameObject> child, int index) {
    child->_parent = this;
    child->PropagateWants(+1);
    // Done before marking, so the new scene's dirty mask is the one that gets set.
    if (child->_scene != _scene) child->SetSceneRecursive(_scene);
    child->MarkCallbacksDirty();
    // An index outside the list, such as -1, means append.
    if (index < 0 || index > static_cast<int>(_children.size())) index = static_cast<int>(_children.size());
    _children.insert(_children.begin() + index, std::move(child));
}

void GameObject::PropagateWants(int sign) {
    // Subtracts by unsigned wraparound: with sign -1 and 3 wants here, an ancestor's 5 becomes 2.
    // This object's own counts stay, ready for the next Attach.
    for (GameObject* p = _parent; p; p = p->_parent)
        for (int i = 0; i < 3; ++i) p->_wants[i] += static_cast<std::uint32_t>(sign) * _wants[i];
}

std::uint8_t GameObject::WantedPhases() const {
    std::uint8_t phases = 0;
    for (int i = 0; i < 3; ++i)
        if (_wants[i]) phases |= static_cast<std::uint8_t>(1u << i);
    return phases;
}

void GameObject::MarkCallbacksDirty() const {
    if (_scene) _scene->_callbacksDirty |= WantedPhases();
}

void GameObject::CountWants(std::uint8_t phases, int sign) {
    if (!phases) return;
    if (_scene) _scene->_callbacksDirty |= phases;
    // Starts at this object, unlike PropagateWants, because the component's own object counts it
    // too.
    for (GameObject* o = this; o; o = o->_parent)
        for (int i = 0; i < 3; ++i)
            if (phases & (1u << i)) o->_wants[i] += static_cast<std::uint32_t>(sign);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walking up from the new parent must not meet this object, or the tree would become a cycle
    // that nothing owns.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this)
            throw std::invalid_argument("SetParent: '" + name() + "' cannot become its own descendant");
    // The world pose has to be read while the old parent is still in place.
    Vector3 pos = _transform->position();
    Quaternion rot = _transform->rotation();
    Vector3 scale = _transform->lossyScale();
    bool was = _activeInHierarchy;

    auto owned = Detach();
    if (parent) {
        parent->Attach(std::move(owned));
    } else {
        _scene->_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        Transform* p = _transform->parent();
        Vector3 parentScale = p ? p->lossyScale() : Vector3(1);
        // Divides the world scale by the parent's size and puts its sign back: world 4 under a
        // parent of -2 gives -2. The lower bound avoids dividing by zero.
        Vector3 local = scale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
        _transform->SetLocalScale(local);
        _transform->SetPositionAndRotation(pos, rot);
    }
    _transform->MarkDirty();

    RefreshActiveInHierarchy();
    if (_dormant) return;
    if (!was && _activeInHierarchy) {
        Activate();
    } else if (was && !_activeInHierarchy) {
        Deactivate();
    }
}

void GameObject::MoveToScene(Scene& scene) {
    if (_parent) throw std::invalid_argument("MoveToScene: '" + name() + "' is not a root object");
    if (_scene == &scene) return;
    // Detach marks the old scene's callbacks dirty; the call after the scene change marks the new
    // one's.
    auto owned = Detach();
    SetSceneRecursive(&scene);
    MarkCallbacksDirty();
    scene._roots.push_back(std::move(owned));
}

void WakeHierarchy(GameObject& root) {
    struct Clear {
        static void Run(GameObject& o) {
            o._dormant = false;
            for (auto& c : o._children) Run(*c);
        }
    };
    if (!root._dormant) {
        // Already awake: only dormant descendants (built later under a scope) need it.
        if (root._activeInHierarchy) root.Activate();
        return;
    }
    // The whole tree is cleared before any callback, because Activate passes over children that
    // are still dormant.
    Clear::Run(root);
    if (root._activeInHierarchy) root.Activate();
}

void Destroy(Object* object) {
    if (!object || object->IsDestroyRequested()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the Transform component is not allowed; destroy its game object instead");
        return;
    }
    // Only schedules the removal; null and repeated requests have already returned above.
    PlayerLoop::ScheduleDestroy(*object);
}

void DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("DontDestroyOnLoad needs a running engine");
    // Moves the whole tree, since only roots can change scene; a root already in the persistent
    // scene is left as it is.
    root->MoveToScene(engine->scenes().persistentScene());
}

}  // namespace engine
