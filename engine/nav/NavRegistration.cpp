// Registers the navigation components so prefabs and scenes can carry them.
#include "engine/assets/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace {
using namespace engine;

// Constructing these constants is what registers the components; nothing here refers to them
// again. The strings name the fields separately from the members, so a member can be renamed while
// its string stays.
const ComponentRegistration<NavMeshSurface> kSurface("NavMeshSurface", [](auto& type) {
    type.Field("cacheKey", &NavMeshSurface::cacheKey);
    // Returns the problem as text, empty when there is none, and collects the colliders without
    // baking them.
    type.Check([](const NavMeshSurface& surface) { return surface.BakeProblem(); });
});

// Only the members listed here are registered; a new one on the component needs its own line.
const ComponentRegistration<NavMeshAgent> kAgent("NavMeshAgent", [](auto& type) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Field("radius", &NavMeshAgent::radius);
    type.Field("height", &NavMeshAgent::height);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
    type.Field("updatePosition", &NavMeshAgent::updatePosition);
});

// The lambda is generic, so a wrong member pointer is a compile error once it is instantiated.
const ComponentRegistration<NavMeshObstacle> kObstacle("NavMeshObstacle", [](auto& type) {
    type.Field("center", &NavMeshObstacle::center);
    type.Field("size", &NavMeshObstacle::size);
    type.Field("carving", &NavMeshObstacle::carving);
    type.Field("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary);
    type.Field("moveThreshold", &NavMeshObstacle::moveThreshold);
    type.Field("timeToStationary", &NavMeshObstacle::timeToStationary);
});

}  // namespace
