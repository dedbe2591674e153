/*
 * Turns shapes given in metres on the ground plane into pixel calls on a PlanCanvas, or, with no
 * canvas, into a bounding rectangle. The drawing methods branch on _canvas: null sends their
 * points to Cover, which grows _bounds, otherwise ToPixel converts them and the canvas draws. So
 * the same rules can run twice, first on a measuring painter and then on one whose origin and
 * scale were chosen from bounds(). Legend entries collect in both modes, while Footprint and
 * ColliderBounds are static helpers that touch no painter state.
 */
#include "devtools/Plan/PlanPainter.h"

#include <algorithm>
#include <cmath>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Tools::Plan {
namespace {

float Cross(engine::Vector2 o, engine::Vector2 a, engine::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: the convex hull, counter-clockwise.
std::vector<engine::Vector2> ConvexHull(std::vector<engine::Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<engine::Vector2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // lower keeps the second pass from popping the finished lower chain; its last point is where
    // the upper chain starts.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is cut.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

PlanPainter::PlanPainter() = default;

// Keeps only a pointer to the canvas, which must outlive the painter.
PlanPainter::PlanPainter(PlanCanvas& canvas, engine::Vector2 origin, engine::Vector2 originPixel,
                         float pixelsPerMetre)
    : _canvas(&canvas), _origin(origin), _originPixel(originPixel), _ppm(pixelsPerMetre) {}

engine::Vector2 PlanPainter::ToPixel(engine::Vector2 ground) const {
    // Ground y grows up the picture and pixel y grows down, hence the minus. With origin (0, 0) on
    // pixel (100, 200) at 40 pixels per metre, ground (2, 1) lands on (180, 160).
    return {_originPixel.x + (ground.x - _origin.x) * _ppm, _originPixel.y - (ground.y - _origin.y) * _ppm};
}

void PlanPainter::Cover(engine::Vector2 point, float radius) {
    const engine::Vector2 lo = point - engine::Vector2(radius), hi = point + engine::Vector2(radius);
    if (!_bounds)
        _bounds.emplace(lo, hi);
    else
        _bounds = std::pair{glm::min(_bounds->first, lo), glm::max(_bounds->second, hi)};
}

void PlanPainter::Fill(const std::vector<engine::Vector2>& polygon, const engine::Color& color) {
    if (!_canvas) {
        for (auto p : polygon) Cover(p);
        return;
    }
    std::vector<engine::Vector2> pixels;
    for (auto p : polygon) pixels.push_back(ToPixel(p));
    _canvas->FillPolygon(pixels, color);
}

void PlanPainter::Outline(const std::vector<engine::Vector2>& polygon, float width,
                          const engine::Color& color) {
    if (!_canvas) {
        for (auto p : polygon) Cover(p);
        return;
    }
    std::vector<engine::Vector2> pixels;
    for (auto p : polygon) pixels.push_back(ToPixel(p));
    _canvas->StrokePolygon(pixels, width, color);
}

void PlanPainter::Disc(engine::Vector2 centre, float radius, const engine::Color& color) {
    if (!_canvas) return Cover(centre, radius);
    _canvas->FillCircle(ToPixel(centre), radius * _ppm, color);
}

void PlanPainter::Ring(engine::Vector2 centre, float radius, float width, const engine::Color& color,
                       float dash) {
    if (!_canvas) return Cover(centre, radius);
    // The radius is in metres and gets scaled; width and dash are already pixels. Measuring counts
    // the radius alone.
    _canvas->StrokeCircle(ToPixel(centre), radius * _ppm, width, color, dash);
}

void PlanPainter::Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& color) {
    if (!_canvas) {
        Cover(a);
        Cover(b);
        return;
    }
    _canvas->Line(ToPixel(a), ToPixel(b), width, color);
}

void PlanPainter::Arrow(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color) {
    if (!_canvas) {
        Cover(from);
        Cover(to);
        return;
    }
    const engine::Vector2 a = ToPixel(from), b = ToPixel(to);
    const engine::Vector2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding ends have no direction, and dividing by the length would give NaN.
    if (length <= 0) return;
    const engine::Vector2 dir = d / length, side(-dir.y, dir.x);
    // Width 4 gives an 18 pixel head, but a 20 pixel arrow caps it at 10 so that half the length
    // stays shaft.
    const float head = std::min(length * 0.5f, width * 3.5f + 4);
    // The shaft stops short of the tip, yet runs a little into the head so no gap shows between
    // them.
    _canvas->Line(a, b - dir * head * 0.8f, width, color);
    _canvas->FillPolygon({b, b - dir * head + side * head * 0.6f, b - dir * head - side * head * 0.6f},
                         color);
}

void PlanPainter::Label(engine::Vector2 at, std::string_view text, float size, const engine::Color& color) {
    // Text does not grow the bounds.
    if (!_canvas) return;
    const engine::Vector2 p = ToPixel(at);
    _canvas->Text({p.x - _canvas->TextWidth(text, size) * 0.5f, p.y + size * 0.36f}, text, size, color);
}

std::vector<engine::Vector2> PlanPainter::Footprint(const engine::Transform& transform,
                                                    const engine::Vector3& size,
                                                    const engine::Vector3& centre) {
    const engine::Matrix4& m = transform.localToWorldMatrix();
    std::vector<engine::Vector2> corners;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the sign on each axis: i = 5 with size (2, 1, 4) gives centre +
        // (1, -0.5, 2).
        const engine::Vector3 local =
            centre +
            engine::Vector3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f) * size;
        corners.push_back(Ground(engine::Vector3(m * engine::Vector4(local, 1))));
    }
    return ConvexHull(std::move(corners));
}

void PlanPainter::Legend(const std::string& text, const engine::Color& color, LegendMark mark) {
    for (const auto& e : _legend)
        if (e.text == text) return;
    _legend.push_back({text, color, mark});
}

bool PlanPainter::ColliderBounds(const engine::GameObject& object, bool withTriggers, engine::Vector2& min,
                                 engine::Vector2& max) {
    bool any = false;
    for (auto* collider : object.GetComponents<engine::Collider>()) {
        if (collider->isTrigger() && !withTriggers) continue;
        engine::Vector3 lo, hi;
        collider->GetBounds(lo, hi);
        const engine::Vector2 a = Ground(lo), b = Ground(hi);
        // The first collider overwrites min and max instead of merging, so callers can preset a
        // fallback that never widens a real result.
        min = any ? glm::min(min, a) : a;
        max = any ? glm::max(max, b) : b;
        any = true;
    }
    return any;
}

}  // namespace Tools::Plan
