#pragma once
#include <glm/mat3x3.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Canvas;

// An axis-aligned rectangle: position of its bottom-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The layout of a UI element, beside its Transform: the rectangle is placed relative to the
// parent's rectangle by anchors (fractions of the parent), a pivot (fraction of its own
// size), an anchored position and a size delta, in canvas units. Scale and rotation are
// the Transform's local scale and its rotation about Z, so scale and rotation tweens of
// the Transform move UI elements too.
//
// The canvas computes every element's rectangle and screen corners once per frame before
// hit-testing and drawing; the computed values below read the last layout.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Position of the pivot relative to the anchors' reference point, in canvas units.
    Vector2 anchoredPosition{0, 0};
    // Size minus the size spanned by the anchors, in canvas units.
    Vector2 sizeDelta{100, 100};

    // Makes the rectangle fill the parent (anchors 0..1, no offsets).
    void Stretch();
    // Keeps the anchors and sets the size along both axes.
    void SetSizeWithCurrentAnchors(Vector2 size);

    // Computed by the last layout:
    // The rectangle in local coordinates (the pivot at the origin), canvas units.
    const Rect& rect() const { return _rect; }
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    const Vector2* screenCorners() const { return _corners; }
    // The screen-space bounding box of the corners.
    Rect screenRect() const;
    // The canvas this element was laid out in (nullptr before the first layout).
    Canvas* canvas() const { return _canvas.Get(); }
    bool isLaidOut() const { return canvas() != nullptr; }

    // Local point (canvas units, pivot at the origin) to screen pixels.
    Vector2 LocalToScreenPoint(Vector2 local) const;
    // Screen pixels to a local point; false when the canvas cannot invert the mapping
    // (a world-space canvas seen edge-on, or no layout yet).
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
    // Moves the pivot to a screen point by changing anchoredPosition (screen-space placement).
    bool SetScreenPosition(Vector2 screen);
    // Screen position of the pivot.
    Vector2 screenPosition() const { return LocalToScreenPoint({0, 0}); }
    // Whether a screen point lies inside the element's (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Layout side: where the anchors' reference point sits in the parent's local space.
    static Vector2 AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot);
    // Places this element inside parentRect; parentToCanvas maps the parent's local space.
    void ComputeLayout(const Rect& parentRect, const glm::mat3& parentToCanvas, Canvas& canvas);
    // Places this element inside its parent element unless nothing it is placed from changed
    // since its last layout (its own fields and Transform, the parent's layout, the canvas's
    // mapping); true when it was laid out again.
    bool LayOutIn(const RectTransform& parent, Canvas& canvas);
    // Changes whenever this element's rectangle or its place on the canvas changes.
    uint64_t layoutVersion() const { return _layoutVersion; }
    // Makes every element lay out again at the next layout (tests compare against it).
    static void InvalidateAllLayouts();
    // The root of a canvas: rect and mapping given by the canvas.
    void SetRootLayout(const Rect& rect, Canvas& canvas);
    const glm::mat3& localToCanvas() const { return _toCanvas; }

private:
    friend class UiSystem;
    void UpdateCorners();

    // The UI components of this object by role, rebuilt when its component list changes,
    // so the per-frame layout does not probe every component's type.
    struct UiPart {
        uint8_t role;
        Component* component;
    };
    std::vector<UiPart> _parts;
    uint64_t _partsKey = 0;

    void NoteLayoutChange(const Rect& before, const glm::mat3& toCanvasBefore);

    Rect _rect;
    glm::mat3 _toCanvas{1.0f};
    uint64_t _layoutVersion = 0;
    // What the last LayOutIn placed this element from.
    struct LayoutKey {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        uint32_t transformVersion = 0;
        const RectTransform* parent = nullptr;
        uint64_t parentVersion = 0;
        int32_t canvas = 0;  // instance id
        uint64_t mapping = 0;
        uint64_t epoch = 0;
        bool operator==(const LayoutKey&) const = default;
    } _layoutKey;
    Vector2 _corners[4]{};
    Ref<Canvas> _canvas;
    // What the corners were found from: they stand while the rectangle, its place on the
    // canvas and the canvas's mapping to the screen are the same.
    struct CornersKey {
        int32_t canvas = 0;  // instance id
        uint64_t mapping = 0;
        Rect rect;
        glm::mat3 toCanvas{0.0f};
        bool operator==(const CornersKey&) const = default;
    } _cornersKey;
};

}  // namespace engine::ui
