// nav: a navigation mesh baked from the floor and a wall, and an agent that walks round the
// wall to the far side and back.
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "examples/Example.h"

namespace {

using namespace engine;

// Walks an agent back and forth between two points by polling it, with no arrival callback. Start
// sends it to the far point; each physics step then waits until the agent has no path left, swaps
// the two points and sends it to the new goal. It needs a NavMeshAgent on the same object.
class Pacer : public Component {
public:
    Vector3 here{0, 0, -4}, there{0, 0, 4};
    void Start() override { gameObject().GetComponent<NavMeshAgent>()->SetDestination(there); }
    void FixedUpdate() override {
        auto* agent = gameObject().GetComponent<NavMeshAgent>();
        // A path still being worked out doesn't count as arrival; without the second test the ends
        // could swap before the walk begins.
        if (agent->hasPath() || agent->pathPending()) return;
        // After the first arrival there is {0, 0, -4}, so the log says z = -4.
        std::swap(here, there);
        agent->SetDestination(there);
        Log::Info("nav: arrived, turning for z = {}", there.z);
    }
};

void Block(GameObject& parent, const char* name, Vector3 centre, Vector3 size) {
    auto& block = parent.CreateChild(name);
    block.transform().SetPosition(centre);
    block.AddComponent<BoxCollider>().SetSize(size);
    AddPrimitive(block, PrimitiveType::Box, size, Color{0.95f, 0.8f, 0.6f, 1});
}

}  // namespace

EXAMPLE(nav, "a navigation mesh surface and an agent walking round an obstacle") {
    examples::Stage(scene, {0, 12, -12});
    auto& level = scene.CreateGameObject("Level");
    Block(level, "Floor", {0, -0.5f, 0}, {12, 1, 12});
    // The wall covers x from -3 to 3 on a floor reaching from -6 to 6: it blocks the straight line
    // at x = 0 and leaves 3 units free at either end.
    Block(level, "Wall", {0, 1, 0}, {6, 2, 1});
    level.AddComponent<NavMeshSurface>();

    auto& walker = scene.CreateGameObject("Walker");
    walker.transform().SetPosition({0, 0, -4});
    auto& capsule = walker.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    // Half the height of 1.8, which puts the capsule's foot at the walker's origin, on the floor's
    // top at y = 0. The drawn body is raised by the same amount.
    capsule.SetCenter({0, 0.9f, 0});
    walker.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    walker.AddComponent<NavMeshAgent>().radius = 0.35f;
    walker.AddComponent<Pacer>();
    auto& body = walker.CreateChild("Body");
    body.transform().SetLocalPosition({0, 0.9f, 0});
    AddPrimitive(body, PrimitiveType::Capsule, {0.35f, 1.8f, 0}, Color{0.9f, 0.35f, 0.35f, 1});
}
