#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Lifetime.h"

namespace engine {

// Base of game objects and components: an instance id, a name and a lifetime that ends
// when the object is really destroyed (in the frame's destroy phase).
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int32_t GetInstanceID() const { return _instanceId; }
    // Game objects and components that exist now, templates included (leak checks).
    static int64_t LiveCount();
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    LifetimeToken lifetime() const { return _lifetime.Token(); }
    // True once Destroy() was called on it (it still exists until the destroy phase).
    bool IsDestroyRequested() const { return _destroyRequested; }

protected:
    friend class PlayerLoop;
    bool _destroyRequested = false;

private:
    int32_t _instanceId;
    std::string _name;
    Lifetime _lifetime;
};

}  // namespace engine
