/*
 * Places UI elements on a canvas and converts points between their local space and the screen. The
 * canvas element takes its rectangle through SetRootLayout. Every other element goes through
 * LayOutIn, which calls ComputeLayout only when its inputs differ from the last key. Both routes
 * store the rectangle and the local-to-canvas matrix, raise the layout version if either changed,
 * and then refresh the screen corners. Parents must be laid out before their children, because a
 * child reads its parent's rectangle, matrix and version.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

Vector2 Apply(const glm::mat3& m, Vector2 p) {
    Vector3 r = m * Vector3(p, 1.0f);
    return {r.x, r.y};
}

// The sign tells on which side of direction a the vector b lies: positive to the left, negative to
// the right, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    // The anchors span (anchorMax - anchorMin) of the parent; the last layout knows how much.
    Vector2 parentSize{0, 0};
    // Without a parent RectTransform the parent size stays zero, so sizeDelta becomes the
    // requested size itself.
    if (auto* parent = gameObject().parent())
        if (auto* prt = parent->GetComponent<RectTransform>()) parentSize = prt->rect().size();
    // Inverts the size formula of ComputeLayout. With anchors 0..1 in a parent 200 wide, asking
    // for 150 gives a delta of -50; with both anchors equal the delta is simply the size.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Rect RectTransform::screenRect() const {
    Vector2 lo = _corners[0], hi = _corners[0];
    for (const Vector2& c : _corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const {
    Canvas* c = canvas();
    if (!c) return local;
    return c->CanvasToScreen(Apply(_toCanvas, local));
}

bool RectTransform::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    Canvas* c = canvas();
    Vector2 canvasPoint;
    if (!c || !c->ScreenToCanvas(screen, canvasPoint)) return false;
    float det = glm::determinant(_toCanvas);
    // A zero scale on either axis flattens the element, so many local points share one canvas
    // point and the matrix has no inverse.
    if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing
    local = Apply(glm::inverse(_toCanvas), canvasPoint);
    return true;
}

bool RectTransform::SetScreenPosition(Vector2 screen) {
    GameObject* parentObject = gameObject().parent();
    RectTransform* parent = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
    Vector2 inParent;
    if (!parent || !parent->ScreenToLocalPoint(screen, inParent)) return false;
    // ComputeLayout adds this same reference to anchoredPosition, so subtracting it here puts the
    // pivot on the point. Only the field changes; the rectangle and corners follow at the next
    // layout.
    anchoredPosition = inParent - AnchorReference(parent->rect(), anchorMin, anchorMax, pivot);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    // The corners form a convex quad (any rotation and scale, also projected): p is inside
    // when it is on the same side of all four edges.
    bool anyPositive = false, anyNegative = false;
    // Relies on UpdateCorners storing the corners in order around the outline. A mirrored element
    // reverses the winding, which is why either sign is accepted as long as the two are not mixed.
    // Points on an edge give zero and count as inside.
    for (int i = 0; i < 4; ++i) {
        float side = Cross(_corners[(i + 1) % 4] - _corners[i], p - _corners[i]);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    // An empty rectangle collapses the corners, making the cross products zero or one-sided, so
    // the size has to be checked separately.
    return !(anyPositive && anyNegative) && (_rect.width > 0 && _rect.height > 0);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect, Vector2 aMin, Vector2 aMax, Vector2 pv) {
    // For a parent from -100 to 100 with anchors 0.25 and 0.75, lo is -50 and hi is 50. A pivot of
    // 0.5 then gives 0, and a pivot of 0 gives -50.
    Vector2 lo = parentRect.min() + aMin * parentRect.size();
    Vector2 hi = parentRect.min() + aMax * parentRect.size();
    return lo + (hi - lo) * pv;
}

void RectTransform::ComputeLayout(const Rect& parentRect, const glm::mat3& parentToCanvas, Canvas& c) {
    const Rect before = _rect;
    const glm::mat3 toCanvasBefore = _toCanvas;
    Vector2 size = (anchorMax - anchorMin) * parentRect.size() + sizeDelta;
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    _rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vector2 position = AnchorReference(parentRect, anchorMin, anchorMax, pivot) + anchoredPosition;

    const Transform& t = transform();
    Vector3 scale = t.localScale();
    // Only the turn about Z matters on a canvas: where the rotation takes the X axis.
    float cs = 1, sn = 0;
    if (Quaternion q = t.localRotation(); q != math::Identity()) {
        Vector3 x = q * math::Right;
        float len = std::hypot(x.x, x.y);
        // An X axis turned straight along Z has no direction on the canvas, so the element then
        // stays unrotated. Dividing by the length drops foreshortening: a 60 degree turn about Y
        // gives x.x = 0.5, yet cs is 1.
        if (len > 1e-6f) {
            cs = x.x / len;
            sn = x.y / len;
        }
    }
    // Column-major: translate * rotate(z) * scale(x, y).
    glm::mat3 local(cs * scale.x, sn * scale.x, 0, -sn * scale.y, cs * scale.y, 0, position.x, position.y, 1);
    _toCanvas = parentToCanvas * local;
    NoteLayoutChange(before, toCanvasBefore);
    // The canvas must be set before UpdateCorners, which maps the corners through canvas().
    if (_canvas.Raw() != &c) _canvas = Ref<Canvas>(&c);
    UpdateCorners();
}

namespace {
uint64_t g_layoutEpoch = 1;
uint64_t g_layoutSerial = 0;
}  // namespace

void RectTransform::InvalidateAllLayouts() {
    ++g_layoutEpoch;
}

// Call it after the new rectangle and matrix are stored, with the old ones as arguments. Version 0
// means never laid out, so the first layout takes a serial even if it matches the defaults.
void RectTransform::NoteLayoutChange(const Rect& before, const glm::mat3& toCanvasBefore) {
    // A serial shared by all elements: a child never mistakes a new parent's version for
    // the one it was placed from.
    if (_rect != before || _toCanvas != toCanvasBefore || _layoutVersion == 0)
        _layoutVersion = ++g_layoutSerial;
}

bool RectTransform::LayOutIn(const RectTransform& parent, Canvas& c) {
    const LayoutKey key{anchorMin,
                        anchorMax,
                        pivot,
                        anchoredPosition,
                        sizeDelta,
                        transform().changeVersion(),
                        &parent,
                        parent._layoutVersion,
                        c.GetInstanceID(),
                        c.mappingVersion(),
                        g_layoutEpoch};
    // The parent's version stands in for its rectangle and matrix, so a change high in the tree
    // reaches descendants level by level, while an unchanged parent leaves its children's keys
    // valid.
    if (key == _layoutKey && _canvas.Raw() == &c) return false;
    _layoutKey = key;
    ComputeLayout(parent.rect(), parent.localToCanvas(), c);
    return true;
}

void RectTransform::SetRootLayout(const Rect& rect, Canvas& c) {
    const Rect before = _rect;
    const glm::mat3 toCanvasBefore = _toCanvas;
    _rect = rect;
    // The root's local space is the canvas space itself, hence the identity matrix.
    _toCanvas = glm::mat3(1.0f);
    NoteLayoutChange(before, toCanvasBefore);
    if (_canvas.Raw() != &c) _canvas = Ref<Canvas>(&c);
    UpdateCorners();
}

void RectTransform::UpdateCorners() {
    if (Canvas* c = canvas()) {
        const CornersKey key{c->GetInstanceID(), c->mappingVersion(), _rect, _toCanvas};
        if (key == _cornersKey) return;
        _cornersKey = key;
    } else {
        // Without a canvas LocalToScreenPoint returns the local points unchanged. Clearing the key
        // keeps those corners from being taken for mapped ones later.
        _cornersKey = {};
    }
    const Vector2 local[4] = {{_rect.xMin(), _rect.yMin()},
                              {_rect.xMin(), _rect.yMax()},
                              {_rect.xMax(), _rect.yMax()},
                              {_rect.xMax(), _rect.yMin()}};
    for (int i = 0; i < 4; ++i) _corners[i] = LocalToScreenPoint(local[i]);
}

}  // namespace engine::ui
