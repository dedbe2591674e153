#pragma once
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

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

    // Registered type name (the asset registry sets it); empty for unregistered types.
    virtual const char* TypeName() const { return ""; }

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

private:
    friend class GameObject;
    friend class PlayerLoop;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine
