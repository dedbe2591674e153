/*
 * Declares the pose of a game object as local values plus a lazily built world matrix. Reads of
 * world values combine the local ones with those of the ancestors, while world setters work back
 * to local values. Code that caches something derived from a pose can compare changeVersion
 * instead of the pose itself.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent. The tree itself
// lives in GameObject; Transform offers the usual navigation over it.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 localEulerAngles() const { return math::EulerAngles(_localRotation); }
    // Angles are stored only as a quaternion, so reading them back can give different numbers for
    // the same rotation.
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }

    Vector3 forward() const { return rotation() * math::Forward; }
    Vector3 right() const { return rotation() * math::Right; }
    Vector3 up() const { return rotation() * math::Up; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    // Moves along the world axes whatever the rotation or scale of the parents, since SetPosition
    // converts the sum back to local space.
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = math::Up) {
        LookAt(target.position(), worldUp);
    }

    // The reference is to the cached matrix, whose contents change when a later call rebuilds it;
    // copy it to keep a pose.
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotates only, so the length of d is kept; TransformVector also applies scale.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // Tree navigation (delegates to the owning game object).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const;
    Transform& GetChild(size_t index) const;
    // Counts among the parent's children, or among the scene's root objects without a parent; -1
    // if it is not in that list.
    int GetSiblingIndex() const;
    // Does nothing for a root object.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Finds a descendant by a slash-separated path of names ("Body/Arm/Hand").
    Transform* Find(std::string_view path) const;

    // Bumped whenever this transform's world pose may have changed (also by an ancestor).
    uint32_t changeVersion() const { return _version; }

private:
    friend class GameObject;
    void MarkDirty();

    // The local values are the source of truth; change them through the setters, or the cached
    // matrices of the subtree go stale.
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    // Mutable so that const readers can refresh it, which means even a const call may write here.
    mutable Matrix4 _world{1.0f};
    // Starts true so that the first read builds the matrix.
    mutable bool _worldDirty = true;
    // Unsigned and free to wrap, so compare versions for difference, not for order.
    uint32_t _version = 0;
};

}  // namespace engine
