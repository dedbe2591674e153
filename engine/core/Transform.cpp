/*
 * Keeps each object's local position, rotation and scale, and derives its world pose from them on
 * demand. Every local setter ends in MarkDirty, which flags the whole subtree; the next
 * localToWorldMatrix call rebuilds the cached matrix, asking the parent first. World setters
 * convert their input into the parent's space and go through the local setters. Parent and child
 * queries go to GameObject, which owns the tree.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Goes down to the children even when this transform is already dirty, because each change has to
// raise the version of every descendant, not just flag it.
void Transform::MarkDirty() {
    _worldDirty = true;
    ++_version;
    for (auto& child : gameObject().children()) child->transform().MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized here so that repeated multiplications do not let the quaternion drift from unit
    // length.
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkDirty();
}
// Sets both before one MarkDirty, so the subtree is walked once and versions rise by one rather
// than two.
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4 local = math::TRS(_localPosition, _localRotation, _localScale);
        Transform* p = parent();
        // Parent on the left: the local pose is applied first. With a parent at x = 10 and scale
        // 2, a child at local x = 1 lands at 10 + 2 * 1 = 12.
        _world = p ? p->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    // Column 3 of the matrix holds the translation.
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    // Composed from the quaternions rather than read out of the matrix, so scale along the chain
    // has no influence on it.
    for (Transform* p = parent(); p; p = p->parent()) q = p->_localRotation * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    // A plain per-axis product that ignores rotations between the levels, so it is exact only
    // while the axes stay aligned.
    for (Transform* p = parent(); p; p = p->parent()) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* par = parent();
    // Undoes the parent's world rotation: parent * (inverse(parent) * q) gives q back.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    Transform* par = parent();
    if (par) {
        SetLocalPositionAndRotation(par->InverseTransformPoint(p), glm::inverse(par->rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = math::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; on the right, as below, about the
        // object's own.
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(_localRotation * r);
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // w = 1 lets the translation apply; the vector versions pass 0 and get rotation and scale
    // only.
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(v, 0.0f));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

size_t Transform::childCount() const {
    return gameObject().childCount();
}
Transform& Transform::GetChild(size_t index) const {
    return gameObject().GetChild(index).transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* p = gameObject().parent();
    const auto& list = p ? p->children() : gameObject().scene()->rootObjects();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    GameObject* p = self.parent();
    if (!p) return;  // root order is kept as created
    // Detach hands over ownership, so this local keeps the object alive until Attach takes it. The
    // index therefore counts among the remaining siblings.
    auto owned = self.Detach();
    p->Attach(std::move(owned), index);
}

void Transform::SetAsLastSibling() {
    GameObject* p = gameObject().parent();
    if (p) SetSiblingIndex(static_cast<int>(p->childCount()));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* o = &gameObject();
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        o = o->FindChild(part);
        if (!o) return nullptr;
        // For "Body/Arm" the first pass looks up "Body" and leaves "Arm"; the second finds no
        // slash and empties the path. An empty path returns this transform.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(&o->transform());
}

}  // namespace engine
