/*
 * Builds tweens that move, turn and scale transforms and bodies. Each DO function pairs a getter
 * and a setter with an end value and goes either through Tweens::To or through one of the local
 * templates that fill a TweenPlug for TweenManager::Create. Those plugs read nothing from the
 * target at the call: start reads it when the tween begins, and apply writes each value after
 * that. Both return false once the target is gone, which tells the manager to stop driving it.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

namespace engine {
namespace {

// Puts w last, while the Quaternion constructor in ToQuaternion takes it first; the two must stay
// exact inverses.
Vector4 FromQuaternion(const Quaternion& q) {
    return Vector4(q.x, q.y, q.z, q.w);
}
Quaternion ToQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}

// Euler angles that turn the shortest way: each axis of the end is moved to within 180
// degrees of the start.
template <class T, class Get, class Set>
Tween EulerTween(T& target, const Vector3& endEuler, float duration, Get get, Set set) {
    // The closures keep a Ref and ask it again on each call, which is how they notice a lost
    // target. The plug's rotation flag stays false, so the three angles are interpolated
    // separately as plain numbers.
    Ref<T> ref(&target);
    TweenPlug plug;
    plug.start = [ref, get](Vector4& from, Vector4& to) {
        T* t = ref.Get();
        if (!t) return false;
        const Vector3 start = get(*t);
        from = Vector4(start, 0);
        // On entry to holds the requested angles; they are rewritten relative to the start. From
        // 350 to 10 the difference is 20, so the axis runs up to 370 instead of back through 180.
        // An end a full 360 degrees away therefore comes out as no turn at all.
        for (int axis = 0; axis < 3; ++axis) to[axis] = start[axis] + math::DeltaAngle(start[axis], to[axis]);
        return true;
    };
    plug.apply = [ref, set](const Vector4& value) {
        T* t = ref.Get();
        if (!t) return false;
        set(*t, Vector3(value));
        return true;
    };
    return TweenManager::Instance().Create(std::move(plug), Vector4(endEuler, 0), duration);
}

// Sets a tweened rotation, normalised, while the target lives.
template <class T, class Set>
auto ApplyRotation(Ref<T> ref, Set set) {
    // The caller's end rotation may not have unit length, and the manager passes it on unchanged
    // at the end of the tween, so normalising has to happen here, on each value.
    return [ref, set](const Vector4& value) {
        T* t = ref.Get();
        if (!t) return false;
        set(*t, glm::normalize(ToQuaternion(value)));
        return true;
    };
}

template <class T, class Get, class Set>
Tween QuaternionTween(T& target, const Quaternion& end, float duration, Get get, Set set) {
    Ref<T> ref(&target);
    TweenPlug plug;
    // Makes the manager use glm::slerp, which follows the shorter of the two arcs between the
    // rotations.
    plug.rotation = true;
    plug.start = [ref, get](Vector4& from, Vector4&) {
        T* t = ref.Get();
        if (!t) return false;
        from = FromQuaternion(get(*t));
        return true;
    };
    plug.apply = ApplyRotation(ref, set);
    return TweenManager::Instance().Create(std::move(plug), FromQuaternion(end), duration);
}

// Turns to look at a world point, the look read with the target's pose at the first update.
template <class T, class GetPosition, class GetRotation, class SetRotation>
Tween LookAtTween(T& target, const Vector3& worldPoint, float duration, AxisConstraint axis,
                  const Vector3& up, GetPosition position, GetRotation rotation, SetRotation set) {
    Ref<T> ref(&target);
    TweenPlug plug;
    plug.rotation = true;
    // The point and the up vector are captured by copy, because this runs after the call has
    // returned. The end rotation is worked out once, here, so a target that moves during the tween
    // is not aimed again.
    plug.start = [ref, worldPoint, axis, up, position, rotation](Vector4& from, Vector4& to) {
        T* t = ref.Get();
        if (!t) return false;
        const Quaternion current = rotation(*t);
        from = FromQuaternion(current);
        // At about 1e-5 units or less (1e-10 squared) the direction is too short to aim by; the
        // current rotation then serves as the look, and the tween ends where it began.
        const Vector3 direction = worldPoint - position(*t);
        Quaternion look =
            math::SqrMagnitude(direction) > 1e-10f ? math::LookRotation(direction, up) : current;
        if (axis != AxisConstraint::None) {
            // Only one angle is taken from the look. With Y, index 1 comes from the look while
            // indices 0 and 2 keep the angles of the current pose.
            const int a = axis == AxisConstraint::X ? 0 : (axis == AxisConstraint::Y ? 1 : 2);
            Vector3 euler = math::EulerAngles(current);
            euler[a] = math::EulerAngles(look)[a];
            look = math::Euler(euler);
        }
        to = FromQuaternion(look);
        return true;
    };
    plug.apply = ApplyRotation(ref, set);
    // The identity rotation only fills the argument, as the real end is not known yet; start
    // overwrites it before a value is applied.
    return TweenManager::Instance().Create(std::move(plug), Vector4(0, 0, 0, 1), duration);
}

// One axis of a vector property.
template <int Axis, class T, class Get, class Set>
Tween AxisTween(T& target, float end, float duration, Get get, Set set) {
    // The setter reads the whole vector again at each step and replaces one component, so the
    // other two follow what the getter reports at that moment and not a copy from the start of the
    // tween.
    return Tweens::To(
        target, [get](T& t) { return get(t)[Axis]; },
        [get, set](T& t, float v) {
            Vector3 value = get(t);
            value[Axis] = v;
            set(t, value);
        },
        end, duration);
}

// These capture nothing and get the target as an argument, so copying them into a tween's closures
// ties them to no object.
const auto kPosition = [](Transform& t) { return t.position(); };
const auto kSetPosition = [](Transform& t, const Vector3& v) { t.SetPosition(v); };
const auto kLocalPosition = [](Transform& t) { return t.localPosition(); };
const auto kSetLocalPosition = [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); };
const auto kScale = [](Transform& t) { return t.localScale(); };
const auto kSetScale = [](Transform& t, const Vector3& v) { t.SetLocalScale(v); };
const auto kBodyPosition = [](ITweenableBody& b) { return b.BodyPosition(); };
const auto kMoveBody = [](ITweenableBody& b, const Vector3& v) { b.MoveBodyPosition(v); };

}  // namespace

// The sequence starts out empty. Its items must be added before the manager first advances it,
// since AddItem refuses them afterwards.
engine::Sequence Tweens::Sequence() {
    return TweenManager::Instance().CreateSequence();
}

Tween DOMove(Transform& target, const Vector3& end, float duration) {
    return Tweens::To(target, kPosition, kSetPosition, end, duration);
}
Tween DOMoveX(Transform& target, float end, float duration) {
    return AxisTween<0>(target, end, duration, kPosition, kSetPosition);
}
Tween DOMoveY(Transform& target, float end, float duration) {
    return AxisTween<1>(target, end, duration, kPosition, kSetPosition);
}
Tween DOMoveZ(Transform& target, float end, float duration) {
    return AxisTween<2>(target, end, duration, kPosition, kSetPosition);
}
Tween DOLocalMove(Transform& target, const Vector3& end, float duration) {
    return Tweens::To(target, kLocalPosition, kSetLocalPosition, end, duration);
}
Tween DOLocalMoveX(Transform& target, float end, float duration) {
    return AxisTween<0>(target, end, duration, kLocalPosition, kSetLocalPosition);
}
Tween DOLocalMoveY(Transform& target, float end, float duration) {
    return AxisTween<1>(target, end, duration, kLocalPosition, kSetLocalPosition);
}
Tween DOLocalMoveZ(Transform& target, float end, float duration) {
    return AxisTween<2>(target, end, duration, kLocalPosition, kSetLocalPosition);
}

// Each angle runs on its own, so a turn about several axes can take another path than the single
// arc of DORotateQuaternion, even with the same end.
Tween DORotate(Transform& target, const Vector3& endEuler, float duration) {
    return EulerTween(
        target, endEuler, duration, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, const Vector3& e) { t.SetEulerAngles(e); });
}
Tween DOLocalRotate(Transform& target, const Vector3& endEuler, float duration) {
    return EulerTween(
        target, endEuler, duration, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, const Vector3& e) { t.SetLocalEulerAngles(e); });
}
Tween DORotateQuaternion(Transform& target, const Quaternion& end, float duration) {
    return QuaternionTween(
        target, end, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); });
}
Tween DOLocalRotateQuaternion(Transform& target, const Quaternion& end, float duration) {
    return QuaternionTween(
        target, end, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); });
}

// The aim uses the world position and world rotation, matching the world point; local values would
// aim wrongly under a turned parent.
Tween DOLookAt(Transform& target, const Vector3& worldPoint, float duration, AxisConstraint axis,
               const Vector3& up) {
    return LookAtTween(
        target, worldPoint, duration, axis, up, [](Transform& t) { return t.position(); },
        [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); });
}

// The one number becomes the end of all three axes, so a target scaled unevenly at the start ends
// up even.
Tween DOScale(Transform& target, float end, float duration) {
    return Tweens::To(target, kScale, kSetScale, Vector3(end), duration);
}
Tween DOScale(Transform& target, const Vector3& end, float duration) {
    return Tweens::To(target, kScale, kSetScale, end, duration);
}
Tween DOScaleX(Transform& target, float end, float duration) {
    return AxisTween<0>(target, end, duration, kScale, kSetScale);
}
Tween DOScaleY(Transform& target, float end, float duration) {
    return AxisTween<1>(target, end, duration, kScale, kSetScale);
}
Tween DOScaleZ(Transform& target, float end, float duration) {
    return AxisTween<2>(target, end, duration, kScale, kSetScale);
}

// Takes the same route as the Transform overload, but reads and moves the body itself.
Tween DOMove(ITweenableBody& target, const Vector3& end, float duration) {
    return Tweens::To(target, kBodyPosition, kMoveBody, end, duration);
}
Tween DOMoveX(ITweenableBody& target, float end, float duration) {
    return AxisTween<0>(target, end, duration, kBodyPosition, kMoveBody);
}
Tween DOMoveY(ITweenableBody& target, float end, float duration) {
    return AxisTween<1>(target, end, duration, kBodyPosition, kMoveBody);
}
Tween DOMoveZ(ITweenableBody& target, float end, float duration) {
    return AxisTween<2>(target, end, duration, kBodyPosition, kMoveBody);
}
// The body works with quaternions, so the angles are derived once at the start and turned back
// into a rotation at each step. An angle past 360, such as 370, gives the same rotation as 10.
Tween DORotate(ITweenableBody& target, const Vector3& endEuler, float duration) {
    return EulerTween(
        target, endEuler, duration, [](ITweenableBody& b) { return math::EulerAngles(b.BodyRotation()); },
        [](ITweenableBody& b, const Vector3& e) { b.MoveBodyRotation(math::Euler(e)); });
}
Tween DORotateQuaternion(ITweenableBody& target, const Quaternion& end, float duration) {
    return QuaternionTween(
        target, end, duration, [](ITweenableBody& b) { return b.BodyRotation(); },
        [](ITweenableBody& b, const Quaternion& q) { b.MoveBodyRotation(q); });
}
// Position and rotation both come from the body, so the look is worked out from the pose that the
// tween then drives.
Tween DOLookAt(ITweenableBody& target, const Vector3& worldPoint, float duration, AxisConstraint axis,
               const Vector3& up) {
    return LookAtTween(
        target, worldPoint, duration, axis, up, [](ITweenableBody& b) { return b.BodyPosition(); },
        [](ITweenableBody& b) { return b.BodyRotation(); },
        [](ITweenableBody& b, const Quaternion& q) { b.MoveBodyRotation(q); });
}

}  // namespace engine
