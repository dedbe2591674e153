#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A camera looking along its object's +Z. Screen points are pixels with the origin at the
// bottom left of the screen and z the distance in front of the camera in world units;
// viewport points are the same over the camera's rect in [0, 1].
//
// Camera::main() is the first enabled camera on an object named "Main Camera" (in the
// order cameras were enabled); failing that, the enabled camera with the lowest depth.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraName = "Main Camera";

    // Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    bool orthographic = false;
    // Half of the view's height in world units (orthographic cameras).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0.0f;
    // Normalised viewport: x, y, width, height over the screen.
    Vector4 rect{0, 0, 1, 1};

    // The tween and the camera logic use these (a field of view changed at run time).
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }

    static Camera* main();

    // Viewport in pixels: x, y, width, height (at least 1 x 1).
    Vector4 pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().z); }
    int pixelHeight() const { return static_cast<int>(pixelRect().w); }
    float aspect() const;

    // View (world to camera; left-handed, camera looks along +Z) and projection (to GL
    // clip space, z in [-1, 1]). The view follows an interpolated pose when one is set.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the camera through a screen point (x, y in pixels).
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The renderer sets the drawn pose for a frame (interpolated motion); game logic and
    // the conversions above keep using the true pose unless drawn is true.
    Matrix4 CameraToWorld(bool drawn = false) const;
    void SetDrawnPose(std::optional<Matrix4> cameraToWorld) { _drawnPose = cameraToWorld; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Matrix4> _drawnPose;
};

}  // namespace engine
