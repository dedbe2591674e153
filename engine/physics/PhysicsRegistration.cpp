// Registers the physics components so prefabs and scenes can carry them.
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Joint limits and compound boxes are small objects in the files:
//   "linearLimit": {"limit": 0.5}, "linearLimitSpring": {"spring": 100, "damper": 5},
//   "boxes": [{"center": [0, 1, 0], "size": [4, 2, 1], "rotation": [0, 45, 0]}]
namespace detail {
// Reads the named keys of an object into its members; unknown keys are errors.
template <class S, class... Members>
bool ReadObject(const Json& j, S& out, ReadContext& ctx, std::pair<const char*, Members>... members) {
    if (!j.is_object()) {
        ctx.Error(std::string("expected an object, found ") + JsonKind(j));
        return false;
    }
    // Values are read into a copy, so a failure at any key leaves out as it was. Members whose key
    // is absent keep the value out came in with.
    S value = out;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        // The scope lasts for the whole pass, so errors from the codec and the unknown key error
        // below are both raised inside it.
        ReadContext::Scope scope(ctx, it.key());
        (
            [&] {
                // The fold runs this lambda once per member. For the key "damper" of a spring, the
                // first run compares with "spring" and returns, and the second matches and reads
                // the value.
                if (known || it.key() != members.first) return;
                known = true;
                using M = std::remove_reference_t<decltype(value.*members.second)>;
                // Read stands left of && so that it still runs after an earlier key failed. One
                // load then reports the errors of every key, not just the first.
                ok = FieldCodec<M>::Read(it.value(), value.*members.second, ctx) && ok;
            }(),
            ...);
        if (!known) {
            ctx.Error("unknown key '" + it.key() + "'");
            ok = false;
        }
    }
    // Commit only when each key was known and read without error.
    if (ok) out = value;
    return ok;
}
}  // namespace detail

// An explicit specialisation has to be declared before the first use that would instantiate it, so
// these codecs stand above the registrations.
template <>
struct FieldCodec<SoftJointLimit> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, SoftJointLimit& out, ReadContext& ctx) {
        return detail::ReadObject(j, out, ctx, std::pair{"limit", &SoftJointLimit::limit});
    }
};

// Either key may be left out. With spring left at 0, ApplyJointLimits treats the limit as hard and
// the damper has no effect.
template <>
struct FieldCodec<SoftJointLimitSpring> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, SoftJointLimitSpring& out, ReadContext& ctx) {
        return detail::ReadObject(j, out, ctx, std::pair{"spring", &SoftJointLimitSpring::spring},
                                  std::pair{"damper", &SoftJointLimitSpring::damper});
    }
};

// A box may name any subset of the three keys; the others keep what the box already holds.
template <>
struct FieldCodec<CompoundCollider::Box> {
    static constexpr bool supported = true;
    static bool Read(const Json& j, CompoundCollider::Box& out, ReadContext& ctx) {
        using Box = CompoundCollider::Box;
        return detail::ReadObject(j, out, ctx, std::pair{"center", &Box::center},
                                  std::pair{"size", &Box::size}, std::pair{"rotation", &Box::rotation});
    }
};

// ConfigurableJoint names this struct as a friend, which is what allows the address of the private
// member to be taken here. The registration below then uses the pointer without needing access of
// its own.
struct ConfigurableJointFields {
    static constexpr auto connectedBody = &ConfigurableJoint::_connectedBody;
};

}  // namespace engine

namespace {
using namespace engine;

// These strings are the spellings that stand for the motions, so renaming one breaks data that
// uses the old word. The constants in this namespace are initialised in the order they are
// written, which puts the enum before the joint that uses it and Collider before the types that
// inherit from it.
const EnumRegistration<ConfigurableJointMotion> kMotion("ConfigurableJointMotion",
                                                        {{"Locked", ConfigurableJointMotion::Locked},
                                                         {"Limited", ConfigurableJointMotion::Limited},
                                                         {"Free", ConfigurableJointMotion::Free}});

// Getter and setter pairs are registered instead of raw members, so the type's own setters stand
// between a written value and the body.
const ComponentRegistration<Rigidbody> kRigidbody("Rigidbody", [](auto& type) {
    type.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    type.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    type.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    type.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    type.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    // RigidbodyConstraints bits: 2, 4, 8 freeze position X, Y, Z; 16, 32, 64 rotation.
    type.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
});

// The base: every collider has these.
const ComponentRegistration<Collider> kCollider("Collider", [](auto& type) {
    type.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    type.Property("center", &Collider::center, &Collider::SetCenter);
});

const ComponentRegistration<BoxCollider> kBox("BoxCollider", [](auto& type) {
    // The lambda parameter is generic, so the template keyword is needed for the explicit type
    // argument to parse.
    type.template Inherits<Collider>();
    type.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
});

const ComponentRegistration<SphereCollider> kSphere("SphereCollider", [](auto& type) {
    type.template Inherits<Collider>();
    type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
});

const ComponentRegistration<CapsuleCollider> kCapsule("CapsuleCollider", [](auto& type) {
    type.template Inherits<Collider>();
    type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    type.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
});

// When the shape built from this data is concave, RebuildBodyShape drops it from a dynamic body
// with a warning; static and kinematic use is accepted.
const ComponentRegistration<MeshCollider> kMesh("MeshCollider", [](auto& type) {
    type.template Inherits<Collider>();
    type.Property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices);
    type.Property("indices", &MeshCollider::indices, &MeshCollider::SetIndices);
});

const ComponentRegistration<CompoundCollider> kCompound("CompoundCollider", [](auto& type) {
    type.template Inherits<Collider>();
    type.Property("boxes", &CompoundCollider::boxes, &CompoundCollider::SetBoxes);
});

// Apart from connectedBody and the two plain fields, the entries go through setters that mark the
// joint dirty, so the world picks up the values at its next flush.
const ComponentRegistration<ConfigurableJoint> kJoint("ConfigurableJoint", [](auto& type) {
    // Empty joins the body to the world.
    type.Reference("connectedBody", ConfigurableJointFields::connectedBody, Propose::None).Optional();
    type.Property("anchor", &ConfigurableJoint::anchor, &ConfigurableJoint::SetAnchor);
    type.Property("connectedAnchor", &ConfigurableJoint::connectedAnchor,
                  &ConfigurableJoint::SetConnectedAnchor);
    // These two have no setter, so writing them marks nothing dirty. RebuildJoint reads them when
    // it makes the connection.
    type.Field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor);
    type.Field("enableCollision", &ConfigurableJoint::enableCollision);
    type.Property("xMotion", &ConfigurableJoint::xMotion, &ConfigurableJoint::SetXMotion);
    type.Property("yMotion", &ConfigurableJoint::yMotion, &ConfigurableJoint::SetYMotion);
    type.Property("zMotion", &ConfigurableJoint::zMotion, &ConfigurableJoint::SetZMotion);
    type.Property("angularXMotion", &ConfigurableJoint::angularXMotion,
                  &ConfigurableJoint::SetAngularXMotion);
    type.Property("angularYMotion", &ConfigurableJoint::angularYMotion,
                  &ConfigurableJoint::SetAngularYMotion);
    type.Property("angularZMotion", &ConfigurableJoint::angularZMotion,
                  &ConfigurableJoint::SetAngularZMotion);
    type.Property("linearLimit", &ConfigurableJoint::linearLimit, &ConfigurableJoint::SetLinearLimit);
    type.Property("linearLimitSpring", &ConfigurableJoint::linearLimitSpring,
                  &ConfigurableJoint::SetLinearLimitSpring);
    // Only the X rotation has separate ends, both signed and in degrees: low -20 with high 45
    // allows exactly that range.
    type.Property("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit,
                  &ConfigurableJoint::SetLowAngularXLimit);
    type.Property("highAngularXLimit", &ConfigurableJoint::highAngularXLimit,
                  &ConfigurableJoint::SetHighAngularXLimit);
    // Y and Z take one value that is applied to both sides: 30 allows -30 to 30 degrees.
    type.Property("angularYLimit", &ConfigurableJoint::angularYLimit, &ConfigurableJoint::SetAngularYLimit);
    type.Property("angularZLimit", &ConfigurableJoint::angularZLimit, &ConfigurableJoint::SetAngularZLimit);
    type.Property("angularXLimitSpring", &ConfigurableJoint::angularXLimitSpring,
                  &ConfigurableJoint::SetAngularXLimitSpring);
    // One spring serves both the Y and the Z rotation.
    type.Property("angularYZLimitSpring", &ConfigurableJoint::angularYZLimitSpring,
                  &ConfigurableJoint::SetAngularYZLimitSpring);
});

}  // namespace
