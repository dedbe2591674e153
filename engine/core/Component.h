#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Routine;
class Coroutine;
namespace detail {
struct CoroutineState;
}
class Transform;
class Collider;
struct Collision;

// The per-frame callbacks the player loop dispatches, as bits of a mask.
enum CallbackPhases : std::uint8_t {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kAllPhases = 7,
};

// Base of everything attached to a game object. Override the callbacks you need; the
// engine calls them in the frame phases documented in docs/engine.md.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and woken.
    bool isActiveAndEnabled() const { return _live; }
    bool hasStarted() const { return _started; }
    bool hasAwoken() const { return _awoken; }

    // The name the asset registry knows this object's type by (engine/core/TypeNames.h); for
    // a type never registered, its own class name, never its base's.
    const char* TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Routines (engine/async/Routine.h): run on this component until they end, are
    // stopped, or the component is destroyed or its object deactivated.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Which of FixedUpdate, Update and LateUpdate the player loop calls on this component:
    // those its type overrides when made by MakeComponent (AddComponent<T>, prefabs), all
    // three when made some other way.
    std::uint8_t callbackPhases() const { return _callbackPhases; }

private:
    friend class GameObject;
    friend class PlayerLoop;
    template <class T, class... A>
    friend std::unique_ptr<T> MakeComponent(A&&... args);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    std::uint8_t _callbackPhases = kAllPhases;
    // The player loop pass that last called this component: none calls it twice.
    std::uint32_t _pass = 0;
    // Owning the states keeps the routines' lifetimes: they end with this component.
    std::vector<std::shared_ptr<detail::CoroutineState>> _coroutines;
};

namespace detail {
// &T::Update names the class that declares the Update found from T: Component itself
// unless T or a base between overrides it. A name that is not plainly there (hidden,
// overloaded, not accessible) counts as overridden, so such a type gets the call.
template <class T>
constexpr bool InheritsUpdate = requires {
    &T::Update;
}
&&std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool InheritsFixedUpdate = requires {
    &T::FixedUpdate;
}
&&std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
constexpr bool InheritsLateUpdate = requires {
    &T::LateUpdate;
}
&&std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <class T>
constexpr std::uint8_t CallbackPhasesOf() {
    std::uint8_t phases = 0;
    if (!detail::InheritsFixedUpdate<T>) phases |= kFixedUpdatePhase;
    if (!detail::InheritsUpdate<T>) phases |= kUpdatePhase;
    if (!detail::InheritsLateUpdate<T>) phases |= kLateUpdatePhase;
    return phases;
}

// Makes a component that the player loop calls only for the callbacks its type overrides.
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    component->_callbackPhases = CallbackPhasesOf<T>();
    return component;
}

}  // namespace engine
