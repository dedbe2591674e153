/*
 * Works out how a canvas's units map to screen pixels and back. BeginLayout records the scale,
 * matrices and camera state, gives the root rectangle its layout and raises a version when the
 * mapping changed. CanvasToScreen and isInFrontOfCamera read that record, so they are only as
 * fresh as the last layout, while ScreenToCanvas asks a world-space canvas's camera anew. Which
 * canvases are roots is cached against the ancestor chain and the UI system's canvas-set version,
 * and CanvasScaler supplies the pixels per unit.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = Ref<Camera>(camera);
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.Get()) return c;
    return renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

RectTransform& Canvas::rectTransform() const {
    if (auto* rt = gameObject().GetComponent<RectTransform>()) return *rt;
    return gameObject().AddComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    // An enabled canvas on an active ancestor is registered, so enabling, disabling, adding
    // or removing one changes the version; reparenting changes the ancestors.
    const UiSystem* ui = UiSystem::Find();
    // With no UI system there is no version to trust, so the cache is passed over and the
    // ancestors are walked on each call.
    const uint64_t version = ui ? ui->canvasSetVersion() : ~uint64_t(0);
    if (ui && version == _rootVersion) {
        size_t i = 0;
        const GameObject* o = gameObject().parent();
        // The cache holds only if both chains end together. The stored pointers are compared but
        // never dereferenced, so an ancestor that has since been destroyed does no harm here.
        for (; o && i < _rootAncestors.size() && _rootAncestors[i] == o; o = o->parent()) ++i;
        if (!o && i == _rootAncestors.size()) return _isRoot;
    }
    _rootAncestors.clear();
    _isRoot = true;
    // The walk goes on after an enabled canvas is found, because the cache needs the whole chain
    // to notice a later reparenting.
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        _rootAncestors.push_back(o);
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) _isRoot = false;
    }
    _rootVersion = version;
    return _isRoot;
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    _registrationOrder = UiSystem::Get().Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

void Canvas::BeginLayout() {
    RectTransform& root = rectTransform();
    // make_tuple copies the values, whereas Mapping() ties references to the live fields. Two ties
    // would compare the fields with themselves and never see a change.
    const auto before = std::make_tuple(renderMode, _canvasToScreen, _canvasToWorld, _canvasToView,
                                        _projection, _viewport, _nearPlane, _projected);
    auto noteMapping = [&] {
        if (Mapping() != before) ++_mappingVersion;
    };
    if (renderMode == RenderMode::WorldSpace) {
        // A world-space canvas keeps its own rectangle; canvas units are the object's local
        // units, so its Transform's scale decides its size in the world.
        _scaleFactor = 1;
        Vector2 size = root.sizeDelta;
        _canvasToWorld = transform().localToWorldMatrix();
        Camera* cam = camera();
        // Without a camera the old view, projection and viewport stay in place, and this flag
        // keeps the projection code from using them.
        _projected = cam != nullptr;
        if (cam) {
            _canvasToView = glm::inverse(cam->CameraToWorld()) * _canvasToWorld;
            _projection = cam->projectionMatrix();
            _viewport = cam->pixelRect();
            _nearPlane = cam->nearClipPlane;
        }
        noteMapping();
        // Puts the pivot at the local origin: size 200 x 100 with pivot (0.5, 0.5) gives a
        // rectangle from (-100, -50).
        root.SetRootLayout({-root.pivot.x * size.x, -root.pivot.y * size.y, size.x, size.y}, *this);
        return;
    }
    Vector4 viewport{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = worldCamera.Get()) viewport = cam->pixelRect();
    Vector2 size{viewport.z, viewport.w};
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    _scaleFactor = scaler && scaler->enabled() ? scaler->ScaleFor(size) : 1.0f;
    // Written as a negated test so that NaN is caught along with zero and negative factors; the
    // next step divides by it.
    if (!(_scaleFactor > 0)) _scaleFactor = 1;
    Vector2 units = size / _scaleFactor;
    Vector2 center{viewport.x + viewport.z * 0.5f, viewport.y + viewport.w * 0.5f};
    // glm takes columns, so the last three numbers are the translation. A 1080 x 1920 viewport at
    // (0, 0) with factor 2 is 540 x 960 units, and canvas point (10, 0) lands on pixel (560, 960).
    _canvasToScreen = glm::mat3(_scaleFactor, 0, 0, 0, _scaleFactor, 0, center.x, center.y, 1);
    // The canvas drives its root: it always covers the viewport.
    root.anchorMin = root.anchorMax = root.pivot = {0.5f, 0.5f};
    root.anchoredPosition = {0, 0};
    root.sizeDelta = units;
    noteMapping();
    root.SetRootLayout({-units.x * 0.5f, -units.y * 0.5f, units.x, units.y}, *this);
}

bool Canvas::isInFrontOfCamera() const {
    if (isAffine() || !_projected) return true;
    const Rect r = rectTransform().rect();
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // One failing corner is enough. The negated comparison also rejects a corner exactly on the
    // near plane, or a NaN depth.
    for (const Vector2& corner : corners)
        if (!((_canvasToView * Vector4(corner, 0.0f, 1.0f)).z > _nearPlane)) return false;
    return true;
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    if (isAffine()) {
        Vector3 r = _canvasToScreen * Vector3(p, 1.0f);
        return {r.x, r.y};
    }
    if (!_projected) {
        Vector4 world = _canvasToWorld * Vector4(p, 0.0f, 1.0f);
        return {world.x, world.y};
    }
    // As Camera::WorldToScreenPoint does it.
    Vector4 view = _canvasToView * Vector4(p, 0.0f, 1.0f);
    Vector4 clip = _projection * Vector4(Vector3(view), 1.0f);
    // Keeps the divisions finite for a point level with the camera; such a w becomes +1e-8
    // whatever its sign.
    float w = std::fabs(clip.w) < 1e-8f ? 1e-8f : clip.w;
    // Maps -1..1 to the viewport: 0.5 in a viewport 1000 pixels wide starting at 0 gives 750.
    return {_viewport.x + (clip.x / w * 0.5f + 0.5f) * _viewport.z,
            _viewport.y + (clip.y / w * 0.5f + 0.5f) * _viewport.w};
}

// On false, canvasPoint is left as it was, so callers must check the result before reading it.
bool Canvas::ScreenToCanvas(Vector2 screen, Vector2& canvasPoint) const {
    if (isAffine()) {
        canvasPoint = (screen - Vector2(_canvasToScreen[2])) / _scaleFactor;
        return true;
    }
    Camera* cam = camera();
    if (!cam) return false;
    // Intersect the camera ray with the canvas plane (local z = 0).
    Ray ray = cam->ScreenPointToRay(Vector3(screen, 0));
    Matrix4 toLocal = glm::inverse(_canvasToWorld);
    // The origin is a point (w = 1) and takes the translation; the direction (w = 0) must not.
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
    Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0));
    // A ray parallel to the plane has no single hit, and a negative t below means the plane lies
    // behind the ray's origin.
    if (std::fabs(d.z) < 1e-9f) return false;
    float t = -o.z / d.z;
    if (t < 0) return false;
    Vector3 hit = o + d * t;
    canvasPoint = {hit.x, hit.y};
    return true;
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend on a log scale, so that matching halfway between a screen twice as wide and one
    // half as tall gives 1, not 1.25.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float blend = math::Clamp01(matchWidthOrHeight);
    // For a 2160 x 1920 screen against 1080 x 1920 the logs are 1 and 0, so blend 0 gives 2, blend
    // 1 gives 1 and blend 0.5 about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * blend);
}

}  // namespace engine::ui
