#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

// Weak handle to a scene object or component (or an interface of one). Reads as empty
// once the object is destroyed, so a stale handle can never reach freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T derives from Object, or is an interface implemented by an Object subclass.
    Ref(T* ptr) : _ptr(ptr) {
        if (ptr) _token = TokenOf(ptr);
    }
    Ref(T* ptr, LifetimeToken token) : _ptr(ptr), _token(std::move(token)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Raw()), _token(other.Token()) {}

    T* Get() const { return _token.IsAlive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // The pointer as stored, without the liveness check (for comparisons and casts).
    T* Raw() const { return _ptr; }
    const LifetimeToken& Token() const { return _token; }
    void Reset() {
        _ptr = nullptr;
        _token = {};
    }

private:
    static LifetimeToken TokenOf(T* ptr) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(ptr)->lifetime();
        } else {
            auto* obj = dynamic_cast<const Object*>(ptr);
            return obj ? obj->lifetime() : LifetimeToken();
        }
    }

    T* _ptr = nullptr;
    LifetimeToken _token;
};

template <class T>
Ref<T> MakeRef(T* ptr) {
    return Ref<T>(ptr);
}

}  // namespace engine
