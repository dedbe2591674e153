#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "devtools/Plan/PlanCanvas.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine {
class Transform;
}

namespace Tools::Plan {

// How a legend entry shows its swatch.
enum class LegendMark { Square, Disc, Ring, Line };

struct LegendEntry {
    std::string text;
    engine::Color color;
    LegendMark mark = LegendMark::Square;
};

// What plan rules draw with: shapes in metres on the ground plane, seen from above with
// +X to the right and +Z up the picture; widths and text sizes in pixels. A first pass
// only measures what the rules would draw, so the picture can be sized to fit it.
class PlanPainter {
public:
    // Measuring: nothing is drawn, bounds() grows.
    PlanPainter();
    // Drawing: the ground point origin lands on pixel originPixel.
    PlanPainter(PlanCanvas& canvas, engine::Vector2 origin, engine::Vector2 originPixel,
                float pixelsPerMetre);

    static engine::Vector2 Ground(const engine::Vector3& world) { return {world.x, world.z}; }
    engine::Vector2 ToPixel(engine::Vector2 ground) const;
    float pixelsPerMetre() const { return _ppm; }
    // True in the measuring pass: a rule may skip costly work that draws inside what
    // other rules cover (the navigation mesh lies on the floors), but gives the same
    // legend entries in both passes, since the legend is measured too.
    bool measuring() const { return _canvas == nullptr; }

    void Fill(const std::vector<engine::Vector2>& polygon, const engine::Color& color);
    void Outline(const std::vector<engine::Vector2>& polygon, float width, const engine::Color& color);
    void Disc(engine::Vector2 centre, float radius, const engine::Color& color);
    void Ring(engine::Vector2 centre, float radius, float width, const engine::Color& color, float dash = 0);
    void Line(engine::Vector2 a, engine::Vector2 b, float width, const engine::Color& color);
    void Arrow(engine::Vector2 from, engine::Vector2 to, float width, const engine::Color& color);
    // Text centred on a ground point.
    void Label(engine::Vector2 at, std::string_view text, float size, const engine::Color& color);

    // The outline seen from above of a box of the given size centred on centre in the
    // transform's local space (any rotation).
    static std::vector<engine::Vector2> Footprint(const engine::Transform& transform,
                                                  const engine::Vector3& size,
                                                  const engine::Vector3& centre = engine::Vector3(0));

    // The ground rectangle (min, max) covering the colliders on the object itself, triggers
    // included or not; false, with min and max untouched, when there are none.
    static bool ColliderBounds(const engine::GameObject& object, bool withTriggers, engine::Vector2& min,
                               engine::Vector2& max);

    // Adds a legend entry the first time its text is given.
    void Legend(const std::string& text, const engine::Color& color, LegendMark mark = LegendMark::Square);
    const std::vector<LegendEntry>& legend() const { return _legend; }
    // 1, 2, 3... per counter, in drawing order (e.g. heroes in the order they join).
    int NextNumber(const std::string& counter) { return ++_counters[counter]; }

    // The ground area everything drawn so far covers (measuring); empty before anything.
    const std::optional<std::pair<engine::Vector2, engine::Vector2>>& bounds() const { return _bounds; }

private:
    void Cover(engine::Vector2 point, float radius = 0);

    PlanCanvas* _canvas = nullptr;
    engine::Vector2 _origin{0}, _originPixel{0};
    float _ppm = 1;
    std::vector<LegendEntry> _legend;
    std::unordered_map<std::string, int> _counters;
    std::optional<std::pair<engine::Vector2, engine::Vector2>> _bounds;
};

}  // namespace Tools::Plan
