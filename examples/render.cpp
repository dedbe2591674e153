// render: a lit, shadowed island of primitives, an outlined crate, an emissive gem with
// sparkles, seen by a camera with a sky.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "examples/Example.h"

namespace {

using namespace engine;

GameObject& Prop(Scene& scene, const char* name, PrimitiveType type, Vector3 size, Color color, Vector3 at,
                 float rounding = 0) {
    GameObject& prop = scene.CreateGameObject(name);
    prop.transform().SetPosition(at);
    AddPrimitive(prop, type, size, color, rounding);
    return prop;
}

}  // namespace

EXAMPLE(render, "camera, sun and shadows, primitives, materials, outlines, particles") {
    // Sets up its own camera and sun, since Stage returns nothing through which the sky could be
    // turned on and always uses a pitch of 0 or 30.
    auto& eye = scene.CreateGameObject("Camera");
    eye.transform().SetPosition({0, 8, -10});
    eye.transform().SetEulerAngles({38, 0, 0});
    eye.AddComponent<Camera>().clearFlags = CameraClearFlags::Skybox;
    auto& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<DirectionalLight>();

    Prop(scene, "Ground", PrimitiveType::RoundedBox, {8, 1, 8}, {0.56f, 0.82f, 0.42f, 1}, {0, -0.5f, 0},
         0.4f);
    auto& crate = Prop(scene, "Crate", PrimitiveType::RoundedBox, Vector3(1.2f), {0.91f, 0.58f, 0.29f, 1},
                       {-1.5f, 0.6f, 0}, 0.12f);
    auto& outline = crate.AddComponent<Outline>();
    outline.SetOutlineWidth(0.08f);
    outline.SetOutlineColor({1, 1, 1, 1});
    Prop(scene, "Tree", PrimitiveType::Cone, {0.8f, 2.2f, 0}, {0.25f, 0.6f, 0.3f, 1}, {2.5f, 1.1f, 2});

    auto& gem =
        Prop(scene, "Gem", PrimitiveType::Sphere, {0.45f, 0, 0}, {0.78f, 0.42f, 0.98f, 1}, {1, 1.5f, 0});
    gem.GetComponent<MeshRenderer>()->material->emissionColor = {0.25f, 0.05f, 0.35f, 1};
    auto& sparkles = gem.CreateChild("Sparkles").AddComponent<ParticleSystem>();
    sparkles.shape = ParticleShape::Sphere;
    // Wider than the gem's own 0.45, so the sparkles aren't all hidden inside it.
    sparkles.shapeRadius = 0.6f;
    sparkles.startSpeed = 0.6f;
    sparkles.startSize = 0.18f;
    sparkles.rateOverTime = 30;
    sparkles.startColor = {1, 0.95f, 0.66f, 1};
}
