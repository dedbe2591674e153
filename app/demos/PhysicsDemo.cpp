#include "app/demos/PhysicsDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace lanternfall::demos {
namespace {

using namespace engine;

// Walks its agent back and forth between two points, turning round on arrival.
class Pacer final : public Component {
public:
    Vector3 a{0, 0, -6}, b{0, 0, 6};
    void Start() override { gameObject().GetComponent<NavMeshAgent>()->SetDestination(b); }
    void FixedUpdate() override {
        auto* agent = gameObject().GetComponent<NavMeshAgent>();
        if (agent->hasPath() || agent->pathPending()) return;
        std::swap(a, b);
        agent->SetDestination(b);
        Log::Info("physics_demo: agent turns for ({}, {})", b.x, b.z);
    }
};

void Block(GameObject& parent, const char* name, Vector3 centre, Vector3 size) {
    auto& o = parent.CreateChild(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().SetSize(size);
}

void Build(Scene& scene) {
    auto& level = scene.CreateGameObject("PhysicsDemoLevel");
    Block(level, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Block(level, "WallNorth", Vector3(0, 1, 10.5f), Vector3(22, 2, 1));
    Block(level, "WallSouth", Vector3(0, 1, -10.5f), Vector3(22, 2, 1));
    Block(level, "WallEast", Vector3(10.5f, 1, 0), Vector3(1, 2, 20));
    Block(level, "WallWest", Vector3(-10.5f, 1, 0), Vector3(1, 2, 20));
    Block(level, "Obstacle", Vector3(0, 1, 0), Vector3(6, 2, 1));
    level.AddComponent<NavMeshSurface>();

    for (int i = 0; i < 4; ++i) {
        auto& crate = scene.CreateGameObject("Crate");
        crate.transform().SetPosition(Vector3(-6 + i * 0.3f, 2 + i * 1.2f, 5));
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>().SetMass(2);
        auto& ball = scene.CreateGameObject("Ball");
        ball.transform().SetPosition(Vector3(6, 3 + i * 1.5f, -5 + i * 0.2f));
        ball.AddComponent<SphereCollider>().SetRadius(0.4f);
        ball.AddComponent<Rigidbody>();
    }

    auto& walker = scene.CreateGameObject("Walker");
    walker.transform().SetPosition(Vector3(0, 0, -6));
    auto& capsule = walker.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter(Vector3(0, 0.9f, 0));
    walker.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    walker.AddComponent<NavMeshAgent>().radius = 0.35f;
    walker.AddComponent<Pacer>();
}

}  // namespace

void RegisterPhysicsDemo(SceneManager& scenes) { scenes.Register("physics_demo", SceneDescription{nullptr, Build}); }

}  // namespace lanternfall::demos
