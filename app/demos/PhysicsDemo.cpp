/*
 * Builds a walled floor, drops four crates and four balls onto it and keeps one agent walking to
 * and fro past a block in the middle. Pacer gives the agent its first destination in Start, then
 * watches it in the fixed step and swaps the end points whenever the path has run out. The bodies
 * and the walker also carry RenderInterpolation, since they move in fixed steps and are drawn in
 * between.
 */
#include "app/demos/PhysicsDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderInterpolation.h"

namespace lanternfall::demos {
namespace {

using namespace engine;

// Walks its agent back and forth between two points, turning round on arrival.
class Pacer final : public Component {
public:
    // b is the current target and a the next one. The walker is placed at the default a, so its
    // first trip crosses the whole level.
    Vector3 a{0, 0, -6}, b{0, 0, 6};
    void Start() override { gameObject().GetComponent<NavMeshAgent>()->SetDestination(b); }
    void FixedUpdate() override {
        auto* agent = gameObject().GetComponent<NavMeshAgent>();
        // A fresh destination may still be waiting for its path, so pathPending is tested too;
        // with hasPath alone the agent could be turned round before it set off.
        if (agent->hasPath() || agent->pathPending()) return;
        std::swap(a, b);
        agent->SetDestination(b);
        Log::Info("physics_demo: agent turns for ({}, {})", b.x, b.z);
    }
};

Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// One size serves the collider and the mesh, so what is seen is what is hit. The centre is a world
// position: the floor, 1 thick and centred at y -0.5, has its top at 0.
void Block(GameObject& parent, const char* name, Vector3 centre, Vector3 size, Color color) {
    auto& o = parent.CreateChild(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxCollider>().SetSize(size);
    AddPrimitive(o, PrimitiveType::Box, size, color);
}

void Build(Scene& scene) {
    auto& camera = scene.CreateGameObject("Main Camera");
    camera.transform().SetPosition({0, 20, -19});
    camera.transform().SetEulerAngles({48, 0, 0});
    camera.AddComponent<Camera>().fieldOfView = 60;
    auto& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<DirectionalLight>();

    const Color wall = Hex(0xF2D49B);
    auto& level = scene.CreateGameObject("PhysicsDemoLevel");
    Block(level, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), Hex(0x8FD16A));
    // A wall 1 thick at 10.5 has its inner face at 10, flush with the floor's edge. North and
    // south are 22 long to close the corners.
    Block(level, "WallNorth", Vector3(0, 1, 10.5f), Vector3(22, 2, 1), wall);
    Block(level, "WallSouth", Vector3(0, 1, -10.5f), Vector3(22, 2, 1), wall);
    Block(level, "WallEast", Vector3(10.5f, 1, 0), Vector3(1, 2, 20), wall);
    Block(level, "WallWest", Vector3(-10.5f, 1, 0), Vector3(1, 2, 20), wall);
    // Covers x from -3 to 3 across the straight line between the pacer's end points, so the agent
    // has to find a way round.
    Block(level, "Obstacle", Vector3(0, 1, 0), Vector3(6, 2, 1), Hex(0xE8934A));
    level.AddComponent<NavMeshSurface>();

    for (int i = 0; i < 4; ++i) {
        auto& crate = scene.CreateGameObject("Crate");
        // Crates start 1.2 apart in height and are 1 high, so they begin clear of one another; the
        // 0.3 sideways step makes them land off centre.
        crate.transform().SetPosition(Vector3(-6 + i * 0.3f, 2 + i * 1.2f, 5));
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>().SetMass(2);
        AddPrimitive(crate, PrimitiveType::Box, Vector3(1), Hex(0xC8834A));
        crate.AddComponent<RenderInterpolation>();
        auto& ball = scene.CreateGameObject("Ball");
        ball.transform().SetPosition(Vector3(6, 3 + i * 1.5f, -5 + i * 0.2f));
        ball.AddComponent<SphereCollider>().SetRadius(0.4f);
        ball.AddComponent<Rigidbody>();
        AddPrimitive(ball, PrimitiveType::Sphere, Vector3(0.4f, 0, 0), Hex(0x4A90E8));
        ball.AddComponent<RenderInterpolation>();
    }

    auto& walker = scene.CreateGameObject("Walker");
    walker.transform().SetPosition(Vector3(0, 0, -6));
    auto& capsule = walker.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter(Vector3(0, 0.9f, 0));
    // Keeps collisions from tipping the upright capsule over.
    walker.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    walker.AddComponent<NavMeshAgent>().radius = 0.35f;
    walker.AddComponent<Pacer>();
    walker.AddComponent<RenderInterpolation>();
    auto& body = walker.CreateChild("Body");
    // The walker's origin is at its feet, so the mesh is raised by half of its 1.8 height, as the
    // collider's centre is.
    body.transform().SetLocalPosition({0, 0.9f, 0});
    AddPrimitive(body, PrimitiveType::Capsule, {0.35f, 1.8f, 0}, Hex(0xE85D5D));
}

}  // namespace

void RegisterPhysicsDemo(SceneManager& scenes) {
    scenes.Register("physics_demo", SceneDescription{nullptr, Build});
}

}  // namespace lanternfall::demos
