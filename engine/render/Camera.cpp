/*
 * Converts points between the world, a camera's viewport and the screen, and builds the matrices
 * for drawing. Enabled cameras register in the RenderWorld list, which main() searches. World
 * points pass through view space and the projection to the viewport, then through pixelRect to
 * pixels; the inverse methods undo those steps. The conversions use the object's true pose, while
 * worldToCameraMatrix takes the drawn pose if one is set.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().cameras, this);
}
void Camera::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->cameras, this);
}

Camera* Camera::main() {
    auto* world = RenderWorld::Find();
    if (!world) return nullptr;
    Camera* lowest = nullptr;
    for (Camera* c : world->cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().name() == kMainCameraName) return c;
        // The strict comparison keeps the earlier camera in the list when depths are equal.
        if (!lowest || c->depth < lowest->depth) lowest = c;
    }
    return lowest;
}

Vector4 Camera::pixelRect() const {
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    Vector4 r = rect;
    float x0 = math::Clamp01(r.x), y0 = math::Clamp01(r.y);
    // The far corner is clamped rather than the size, so a rect partly off screen loses its hidden
    // part: x -0.25 with width 0.5 on a 1000 pixel screen gives x 0 and width 250. The minimum of
    // one pixel below keeps aspect() from dividing by zero.
    float x1 = math::Clamp01(r.x + r.z), y1 = math::Clamp01(r.y + r.w);
    return {x0 * sw, y0 * sh, std::max(1.0f, (x1 - x0) * sw), std::max(1.0f, (y1 - y0) * sh)};
}

float Camera::aspect() const {
    Vector4 r = pixelRect();
    return r.z / r.w;
}

Matrix4 Camera::CameraToWorld(bool drawn) const {
    if (drawn && _drawnPose) return *_drawnPose;
    // Scale on the camera's object must not distort the view.
    const Transform& t = transform();
    return math::TRS(t.position(), t.rotation(), Vector3(1));
}

Matrix4 Camera::worldToCameraMatrix() const {
    return glm::inverse(CameraToWorld(true));
}

Matrix4 Camera::projectionMatrix() const {
    const float n = std::max(nearClipPlane, 1e-4f);
    // The near plane stays above zero and the far plane beyond it, since the projection divides by
    // their difference.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = glm::inverse(CameraToWorld()) * Vector4(world, 1);
    Vector4 clip = projectionMatrix() * Vector4(view, 1);
    // A point behind a perspective camera projects mirrored (w < 0); callers decide.
    float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
    // z is the distance in view space, not clip depth, so the result can go straight back into
    // ViewportToWorldPoint.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2 - 1, ndcY = viewport.y * 2 - 1, z = viewport.z;
    Vector3 view;
    if (orthographic) {
        view = {ndcX * orthographicSize * aspect(), ndcY * orthographicSize, z};
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Half the view's height grows with distance: at 60 degrees t is about 0.577, so the top
        // edge at z 10 lies 5.77 units above the axis.
        view = {ndcX * t * aspect() * z, ndcY * t * z, z};
    }
    return CameraToWorld() * Vector4(view, 1);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Vector4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Vector4 r = pixelRect();
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 v = ScreenToViewportPoint(screen);
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
    // Orthographic rays are parallel, so the direction comes from two depths under the same pixel.
    // In perspective it runs from the camera's position, the matrix's last column, through the
    // near point. Both rays start on the near plane.
    if (orthographic) return {nearPoint, math::Normalized(farPoint - nearPoint)};
    Vector3 origin = CameraToWorld()[3];
    return {nearPoint, math::Normalized(nearPoint - origin)};
}

}  // namespace engine
