#pragma once
// Making tweens. Shortcuts on a target are free functions named DO<Action>(target, end,
// duration), the way popular tween engines name them; tweens without a target and
// sequences come from the Tweens namespace. Every maker returns a handle to chain
// settings on:
//
//     DOMove(transform, {0, 2, 0}, 0.3f).SetEase(Ease::InOutQuad);
//     Tweens::To([&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.0f, 0.5f);
//     Tweens::Sequence().Append(DOScale(t, 1.15f, 0.15f)).Append(DOScale(t, 1.0f, 0.15f));
//
// A tween belongs to the component whose code made it (engine/core/Lifetime.h,
// StartingLifetime), else to the scene; SetLink/SetOwner name another owner. Targets are
// held weakly: once the target object is destroyed the tween stops touching it and ends
// without callbacks. Getter/setter tweens capture whatever their lambdas capture; made
// outside a component, link them to the object they touch when it can go away first.
#include <type_traits>
#include <utility>

#include "engine/core/ITweenableBody.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

// For look-at tweens: turn about this world axis only (keeping the other Euler angles).
enum class AxisConstraint : uint8_t { None, X, Y, Z };

namespace tween_detail {

inline Vector4 Pack(float v) {
    return Vector4(v, 0, 0, 0);
}
inline Vector4 Pack(const Vector2& v) {
    return Vector4(v, 0, 0);
}
inline Vector4 Pack(const Vector3& v) {
    return Vector4(v, 0);
}
inline Vector4 Pack(const Color& c) {
    return Vector4(c.r, c.g, c.b, c.a);
}

template <class T>
T Unpack(const Vector4& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Vector2(v.x, v.y);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Vector3(v.x, v.y, v.z);
    } else {
        static_assert(std::is_same_v<T, Color>);
        return Color{v.x, v.y, v.z, v.w};
    }
}

template <class T, class G, class S>
Tween To(G&& getter, S&& setter, const T& end, float duration) {
    TweenPlug plug;
    plug.start = [g = std::forward<G>(getter)](Vector4& from, Vector4&) mutable {
        from = Pack(static_cast<T>(g()));
        return true;
    };
    plug.apply = [s = std::forward<S>(setter)](const Vector4& value) mutable {
        s(Unpack<T>(value));
        return true;
    };
    return TweenManager::Instance().Create(std::move(plug), Pack(end), duration);
}

template <class T, class Target, class G, class S>
Tween To(Target& target, G&& getter, S&& setter, const T& end, float duration) {
    Ref<Target> ref(&target);
    TweenPlug plug;
    plug.start = [ref, g = std::forward<G>(getter)](Vector4& from, Vector4&) mutable {
        Target* t = ref.Get();
        if (!t) return false;
        from = Pack(static_cast<T>(g(*t)));
        return true;
    };
    plug.apply = [ref, s = std::forward<S>(setter)](const Vector4& value) mutable {
        Target* t = ref.Get();
        if (!t) return false;
        s(*t, Unpack<T>(value));
        return true;
    };
    return TweenManager::Instance().Create(std::move(plug), Pack(end), duration);
}

}  // namespace tween_detail

namespace Tweens {

// Any value through a getter and a setter: float, Vector2, Vector3 or Color.
template <class G, class S>
Tween To(G&& getter, S&& setter, float end, float duration) {
    return tween_detail::To<float>(std::forward<G>(getter), std::forward<S>(setter), end, duration);
}
template <class G, class S>
Tween To(G&& getter, S&& setter, const Vector2& end, float duration) {
    return tween_detail::To<Vector2>(std::forward<G>(getter), std::forward<S>(setter), end, duration);
}
template <class G, class S>
Tween To(G&& getter, S&& setter, const Vector3& end, float duration) {
    return tween_detail::To<Vector3>(std::forward<G>(getter), std::forward<S>(setter), end, duration);
}
template <class G, class S>
Tween To(G&& getter, S&& setter, const Color& end, float duration) {
    return tween_detail::To<Color>(std::forward<G>(getter), std::forward<S>(setter), end, duration);
}

// The same on a weakly held target (an Object, or an interface of one): getter(T&) and
// setter(T&, value) are never called once the target is destroyed. UI fades, fill amounts
// and fields of view are one-liners on top of this.
template <class T, class G, class S>
Tween To(T& target, G&& getter, S&& setter, float end, float duration) {
    return tween_detail::To<float>(target, std::forward<G>(getter), std::forward<S>(setter), end, duration);
}
template <class T, class G, class S>
Tween To(T& target, G&& getter, S&& setter, const Vector2& end, float duration) {
    return tween_detail::To<Vector2>(target, std::forward<G>(getter), std::forward<S>(setter), end, duration);
}
template <class T, class G, class S>
Tween To(T& target, G&& getter, S&& setter, const Vector3& end, float duration) {
    return tween_detail::To<Vector3>(target, std::forward<G>(getter), std::forward<S>(setter), end, duration);
}
template <class T, class G, class S>
Tween To(T& target, G&& getter, S&& setter, const Color& end, float duration) {
    return tween_detail::To<Color>(target, std::forward<G>(getter), std::forward<S>(setter), end, duration);
}

// An empty sequence to fill with Append, Join, Insert and the rest.
engine::Sequence Sequence();

}  // namespace Tweens

// Moves (world and local, whole vector or one axis).
Tween DOMove(Transform& target, const Vector3& end, float duration);
Tween DOMoveX(Transform& target, float end, float duration);
Tween DOMoveY(Transform& target, float end, float duration);
Tween DOMoveZ(Transform& target, float end, float duration);
Tween DOLocalMove(Transform& target, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& target, float end, float duration);
Tween DOLocalMoveY(Transform& target, float end, float duration);
Tween DOLocalMoveZ(Transform& target, float end, float duration);

// Rotations. Euler ends (degrees) turn the shortest way on each axis (never more than 180
// degrees); quaternion ends interpolate spherically.
Tween DORotate(Transform& target, const Vector3& endEuler, float duration);
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration);
Tween DORotateQuaternion(Transform& target, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& end, float duration);
// Turns to look at a world point (read with the target's position at the first update).
Tween DOLookAt(Transform& target, const Vector3& worldPoint, float duration,
               AxisConstraint axis = AxisConstraint::None, const Vector3& up = math::Up);

// Local scale: uniform, vector, or one axis.
Tween DOScale(Transform& target, float end, float duration);
Tween DOScale(Transform& target, const Vector3& end, float duration);
Tween DOScaleX(Transform& target, float end, float duration);
Tween DOScaleY(Transform& target, float end, float duration);
Tween DOScaleZ(Transform& target, float end, float duration);

// Rigid bodies, moved through the physics engine (the moves land in the next step).
Tween DOMove(ITweenableBody& target, const Vector3& end, float duration);
Tween DOMoveX(ITweenableBody& target, float end, float duration);
Tween DOMoveY(ITweenableBody& target, float end, float duration);
Tween DOMoveZ(ITweenableBody& target, float end, float duration);
Tween DORotate(ITweenableBody& target, const Vector3& endEuler, float duration);
Tween DORotateQuaternion(ITweenableBody& target, const Quaternion& end, float duration);
Tween DOLookAt(ITweenableBody& target, const Vector3& worldPoint, float duration,
               AxisConstraint axis = AxisConstraint::None, const Vector3& up = math::Up);

}  // namespace engine
