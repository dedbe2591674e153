#pragma once
#include <glm/mat3x3.hpp>

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. Canvases draw after the 3D cameras in increasing sortingOrder
// (ties: active scene before the persistent scene, then in order of enabling), so an
// overlay canvas in the persistent scene with a high order sits above everything and is
// hit first. A canvas below another canvas is part of that canvas's tree; disabling it
// hides its subtree.
class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Screen-space-camera: the camera whose viewport the canvas fills (none: the whole
    // screen, as an overlay). World-space: the camera that sees it (none: Camera::main()).
    Ref<Camera> worldCamera;

    void SetWorldCamera(Camera* camera);
    Camera* camera() const;

    // Canvas units per screen pixel inverted: one canvas unit is scaleFactor() pixels.
    // Set by the CanvasScaler on the same object (1 without one).
    float scaleFactor() const { return _scaleFactor; }
    RectTransform& rectTransform() const;
    // Whether this canvas has no enabled canvas above it (only root canvases lay out).
    bool isRootCanvas() const;

    // Layout side: canvas units (the root rectangle's space) to screen pixels and back.
    // Canvas to screen uses the camera and canvas poses of the last layout.
    void BeginLayout();
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    bool ScreenToCanvas(Vector2 screen, Vector2& canvasPoint) const;
    bool isAffine() const { return renderMode != RenderMode::WorldSpace; }
    // Whether the canvas can be seen at all: a world-space canvas with a corner at or
    // behind its camera's near plane would project mirrored, so it is not drawn.
    bool isInFrontOfCamera() const;
    const glm::mat3& canvasToScreenMatrix() const { return _canvasToScreen; }
    // Changes whenever a layout changes how canvas points map to the screen.
    uint64_t mappingVersion() const { return _mappingVersion; }
    int registrationOrder() const { return _registrationOrder; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1;
    glm::mat3 _canvasToScreen{1.0f};
    Matrix4 _canvasToWorld{1.0f};
    // World space: the camera as the layout found it (view, projection, viewport in
    // pixels), so a corner's projection is two products, not a camera's rebuild.
    Matrix4 _canvasToView{1.0f};
    Matrix4 _projection{1.0f};
    Vector4 _viewport{0, 0, 1, 1};
    float _nearPlane = 0;
    bool _projected = false;
    int _registrationOrder = 0;
    uint64_t _mappingVersion = 1;
    auto Mapping() const {
        return std::tie(renderMode, _canvasToScreen, _canvasToWorld, _canvasToView, _projection, _viewport,
                        _nearPlane, _projected);
    }
    // isRootCanvas's last answer, good while the ancestors and the set of enabled
    // canvases are as they were (the answer walks every ancestor's components).
    mutable std::vector<const GameObject*> _rootAncestors;
    mutable uint64_t _rootVersion = ~uint64_t(0);
    mutable bool _isRoot = true;
};

// Scales a canvas with the screen: against a reference resolution, matching the width
// (0), the height (1) or a blend in between on a logarithmic scale, so a 1080 x 1920 layout
// fits 9:16, 3:4 and 9:19.5 screens alike.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // ConstantPixelSize: the fixed factor.
    float scaleFactor = 1;

    float ScaleFor(Vector2 screenSize) const;
};

}  // namespace engine::ui
