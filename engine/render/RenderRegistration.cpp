// Render components that scene files and prefabs place by name.
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {
namespace {

const EnumRegistration<CameraClearFlags> kClearFlags("CameraClearFlags",
                                                     {{"Skybox", CameraClearFlags::Skybox},
                                                      {"SolidColor", CameraClearFlags::SolidColor},
                                                      {"DepthOnly", CameraClearFlags::DepthOnly},
                                                      {"Nothing", CameraClearFlags::Nothing}});

const ComponentRegistration<Camera> kCamera("Camera", [](auto& type) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("depth", &Camera::depth);
});

const ComponentRegistration<DirectionalLight> kLight("DirectionalLight", [](auto& type) {
    type.Field("color", &DirectionalLight::color);
    type.Field("intensity", &DirectionalLight::intensity);
    type.Field("shadows", &DirectionalLight::shadows);
    type.Field("shadowStrength", &DirectionalLight::shadowStrength);
    type.Field("shadowDistance", &DirectionalLight::shadowDistance);
});

}  // namespace
}  // namespace engine
