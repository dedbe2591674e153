// Asset registrations of the rendering components, so prefabs can build props, heroes,
// lights, cameras and effects from primitives.
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderInterpolation.h"

namespace engine {
namespace {

// Nothing refers to these constants by name: they exist for what their constructors register
// during static initialisation. Within one source file such objects are constructed in order of
// definition, so PrimitiveType is registered before the MeshFilter that has a field of that type.
// The strings are the names asset data uses, so renaming one breaks prefabs that contain it. They
// are separate from the lower-case names MeshLibrary::Primitive takes, such as "rounded_box".
const EnumRegistration<PrimitiveType> kPrimitiveType("PrimitiveType",
                                                     {{"Box", PrimitiveType::Box},
                                                      {"Sphere", PrimitiveType::Sphere},
                                                      {"Capsule", PrimitiveType::Capsule},
                                                      {"Cylinder", PrimitiveType::Cylinder},
                                                      {"Cone", PrimitiveType::Cone},
                                                      {"Plane", PrimitiveType::Plane},
                                                      {"RoundedBox", PrimitiveType::RoundedBox},
                                                      {"Wedge", PrimitiveType::Wedge}});
// DrawCamera gives these their meaning: Skybox and SolidColor clear colour and depth, DepthOnly
// keeps the colour of cameras drawn earlier, and Nothing keeps both.
const EnumRegistration<CameraClearFlags> kClearFlags("CameraClearFlags",
                                                     {{"Skybox", CameraClearFlags::Skybox},
                                                      {"SolidColor", CameraClearFlags::SolidColor},
                                                      {"DepthOnly", CameraClearFlags::DepthOnly},
                                                      {"Nothing", CameraClearFlags::Nothing}});
const EnumRegistration<ParticleSimulationSpace> kSpace("ParticleSimulationSpace",
                                                       {{"Local", ParticleSimulationSpace::Local},
                                                        {"World", ParticleSimulationSpace::World}});
const EnumRegistration<ParticleShape> kShape("ParticleShape", {{"Cone", ParticleShape::Cone},
                                                               {"Sphere", ParticleShape::Sphere}});

// The mesh pointer itself is not an asset field. Awake builds the mesh from these three values
// when none is set, so they have to be in place before the filter wakes.
const ComponentRegistration<MeshFilter> kMeshFilter("MeshFilter", [](auto& type) {
    type.Field("primitive", &MeshFilter::primitive);
    // The meaning depends on primitive: a Box reads three extents, while a Cylinder with size
    // (0.5, 2, 0) has radius 0.5 and height 2.
    type.Field("size", &MeshFilter::size);
    type.Field("extra", &MeshFilter::extra);
});

// The first three entries go through accessors because the values live in the Material, not in the
// renderer. The accessors dereference material unchecked, so it must not be null while assets are
// applied; the default member initialiser gives each renderer its own. A property block still
// overrides colour and emission when drawing.
const ComponentRegistration<MeshRenderer> kMeshRenderer("MeshRenderer", [](auto& type) {
    type.Property("color", &MeshRenderer::materialColor, &MeshRenderer::SetMaterialColor);
    type.Property("emission", &MeshRenderer::materialEmission, &MeshRenderer::SetMaterialEmission);
    type.Property("smoothness", &MeshRenderer::materialSmoothness, &MeshRenderer::SetMaterialSmoothness);
    type.Field("castShadows", &MeshRenderer::castShadows);
    type.Field("receiveShadows", &MeshRenderer::receiveShadows);
});

const EnumRegistration<OutlineMode> kOutlineMode("OutlineMode", {{"Visible", OutlineMode::Visible},
                                                                 {"All", OutlineMode::All}});

// Width and colour are private and go through their setters, which lets a change bump the
// outline's version. The mode is a plain field that the renderer reads afresh each frame.
const ComponentRegistration<Outline> kOutline("Outline", [](auto& type) {
    type.Property("width", &Outline::OutlineWidth, &Outline::SetOutlineWidth);
    type.Property("color", &Outline::OutlineColor, &Outline::SetOutlineColor);
    type.Field("mode", &Outline::mode);
});

const ComponentRegistration<Camera> kCamera("Camera", [](auto& type) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("clearFlags", &Camera::clearFlags);
    // Cameras draw in ascending depth, so one with depth 1 draws over one with depth 0; equal
    // depths keep the order of enabling.
    type.Field("depth", &Camera::depth);
});

const ComponentRegistration<DirectionalLight> kLight("DirectionalLight", [](auto& type) {
    type.Field("color", &DirectionalLight::color);
    type.Field("intensity", &DirectionalLight::intensity);
    type.Field("shadows", &DirectionalLight::shadows);
    // At 0 the renderer skips the shadow pass altogether, just as it does with shadows switched
    // off.
    type.Field("shadowStrength", &DirectionalLight::shadowStrength);
    type.Field("shadowDistance", &DirectionalLight::shadowDistance);
});

// Only the switch is an asset field; the recorded poses are run-time state.
const ComponentRegistration<RenderInterpolation> kInterpolation("RenderInterpolation", [](auto& type) {
    type.Field("interpolate", &RenderInterpolation::interpolate);
});

const ComponentRegistration<ParticleSystem> kParticles("ParticleSystem", [](auto& type) {
    type.Field("duration", &ParticleSystem::duration);
    type.Field("loop", &ParticleSystem::loop);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    // A fraction, not a speed: with startSpeed 2 and 0.25 here, particles start at 1.5 to 2.5
    // units per second.
    type.Field("startSpeedRandom", &ParticleSystem::startSpeedRandom);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startSizeRandom", &ParticleSystem::startSizeRandom);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    // Together with startLifetime this sets the steady number of live particles: 10 per second
    // living 1.5 seconds gives about 15, far below the default maxParticles of 200.
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("shapeAngle", &ParticleSystem::shapeAngle);
    type.Field("shapeRadius", &ParticleSystem::shapeRadius);
    // Both colours multiply startColor. The defaults differ only in alpha, 1 to 0, so particles
    // fade out without changing hue.
    type.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    type.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    type.Field("sizeOverLifetimeStart", &ParticleSystem::sizeOverLifetimeStart);
    type.Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd);
    type.Field("softCircle", &ParticleSystem::softCircle);
});

}  // namespace
}  // namespace engine
