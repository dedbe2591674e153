// Asset registrations of the physics and navigation components, so prefabs and levels can
// place bodies, colliders, agents and baked surfaces.
#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

template <class T, class Type>
void ColliderFields(Type& type) {
    type.Property("isTrigger", &T::isTrigger, &T::SetIsTrigger);
    type.Property("center", &T::center, &T::SetCenter);
}

const ComponentRegistration<Rigidbody> kRigidbody("Rigidbody", [](auto& type) {
    type.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    type.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    type.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    type.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    type.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    // RigidbodyConstraints bits.
    type.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
});

const ComponentRegistration<BoxCollider> kBox("BoxCollider", [](auto& type) {
    ColliderFields<BoxCollider>(type);
    type.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
});

const ComponentRegistration<SphereCollider> kSphere("SphereCollider", [](auto& type) {
    ColliderFields<SphereCollider>(type);
    type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
});

const ComponentRegistration<CapsuleCollider> kCapsule("CapsuleCollider", [](auto& type) {
    ColliderFields<CapsuleCollider>(type);
    type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    type.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
});

const ComponentRegistration<NavMeshAgent> kAgent("NavMeshAgent", [](auto& type) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Field("radius", &NavMeshAgent::radius);
    type.Field("height", &NavMeshAgent::height);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
});

const ComponentRegistration<NavMeshSurface> kSurface("NavMeshSurface", [](auto& type) {
    type.Field("cacheKey", &NavMeshSurface::cacheKey);
});

}  // namespace
}  // namespace engine
