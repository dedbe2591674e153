/*
 * Turns a loaded level into a top-down picture and, for the command line, into a PNG. Draw runs
 * the plan rules twice: first through a painter without a canvas, which collects bounds and
 * legend, then, once scale and layout follow from those, through one that paints. The grid goes in
 * between the two groups of layers, and scale bar and legend fill the footer last. All drawing on
 * the ground shares the mapping held in PlanPicture, so its origin and scale must be set first.
 * Write checks the request, loads the level, calls Draw and turns failures into exit codes.
 */
#include "devtools/Plan/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "devtools/LevelRun/LevelRun.h"
#include "devtools/Plan/PlanRules.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screenshot.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Loaders/LevelNames.h"

namespace Tools::Plan {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kBackground{0.118f, 0.137f, 0.157f, 1};
constexpr Color kVoid{0.165f, 0.188f, 0.212f, 1};
constexpr Color kGrid{1, 1, 1, 0.09f};
constexpr Color kAxis{1, 1, 1, 0.28f};
constexpr Color kText{0.93f, 0.94f, 0.95f, 1};
constexpr Color kDimText{0.62f, 0.66f, 0.70f, 1};

// Pixels around the plan area: coordinates on the left and below, the title above.
constexpr float kLeft = 44, kRight = 20, kTop = 78, kAxisBelow = 28;
constexpr float kFarthest = 10000, kLongestSide = 2000;  // metres from the origin; pixels
constexpr size_t kLegendEntries = 24;
constexpr float kLegendRow = 24, kLegendText = 13, kMinWidth = 460;
constexpr float kEdge = kLeft - 20;  // the title, scale bar and legend start here

// The two lists together decide what is drawn and in what order, later layers covering earlier
// ones. A layer in neither list would not be drawn or measured.
constexpr PlanLayer kGround[] = {PlanLayer::Ground};
constexpr PlanLayer kAboveGround[] = {PlanLayer::Navigation, PlanLayer::Walls, PlanLayer::Areas,
                                      PlanLayer::Objects,    PlanLayer::Marks, PlanLayer::Heroes};

template <size_t N>
void RunRules(engine::GameObject& level, PlanPainter& painter, const PlanLayer (&layers)[N]) {
    // The layer loop is the outermost, so a layer is finished for the whole level before the next
    // one starts. A component that matches several rules is drawn by each of them.
    const std::vector<engine::Component*> components = level.GetComponentsInChildren<engine::Component>(true);
    for (PlanLayer layer : layers)
        for (const engine::Component* component : components)
            for (const PlanRuleEntry& rule : PlanRules::All())
                if (rule.layer == layer && rule.matches(*component)) rule.draw(*component, painter);
}

// 1, 2 or 5 times a power of ten: the shortest at least minMetres long.
float NiceStep(float minMetres) {
    // Steps rise as 1, 2, 5, 10, 20 and so on, so the first that is large enough is also the
    // shortest. 0.25 gives 1, the smallest step there is, and 2.4 gives 5.
    for (float decade = 1; decade <= 1e5f; decade *= 10)
        for (float step : {1.0f, 2.0f, 5.0f})
            if (step * decade >= minMetres) return step * decade;
    return 1e6f;
}

// 1, 2 or 5 times a power of ten: the longest that fits.
float ScaleBarMetres(float maxMetres) {
    // The steps rise, so the last one that fits wins: 5.3 gives 5. Below 1 metre nothing fits and
    // the bar stays at 1.
    float best = 1;
    for (float decade = 1; decade <= 1000; decade *= 10)
        for (float step : {1.0f, 2.0f, 5.0f})
            if (step * decade <= maxMetres) best = step * decade;
    return best;
}

void DrawGrid(PlanCanvas& canvas, const PlanPicture& pic, Vector2 lo, Vector2 hi) {
    // Ground points carry z in their y. Pixel rows count downwards, so the top left corner pairs
    // the lowest x with the highest z.
    const Vector2 topLeft = pic.ToPixel({lo.x, hi.y}), bottomRight = pic.ToPixel({hi.x, lo.y});
    // Lines at least 12 pixels apart.
    const int step = static_cast<int>(NiceStep(12 / pic.pixelsPerMetre));
    // Labels need about 40 pixels: at 48 pixels per metre each 1 m line gets one, at 20 the lines
    // are still 1 m apart but every second one is labelled.
    const int labelStep = step * (pic.pixelsPerMetre * step >= 40 ? 1 : 2);
    for (int x = static_cast<int>(std::ceil(lo.x)); x <= static_cast<int>(std::floor(hi.x)); ++x) {
        // The lines are multiples of the step counted from the world's zero, not from the
        // picture's edge. The remainder is 0 for negative multiples too, so the left half works
        // the same way.
        if (x % step != 0) continue;
        const float px = pic.ToPixel({static_cast<float>(x), 0}).x;
        canvas.Line({px, topLeft.y}, {px, bottomRight.y}, x == 0 ? 1.5f : 1, x == 0 ? kAxis : kGrid);
        if (x % labelStep != 0) continue;
        const std::string label = std::to_string(x);
        canvas.Text({px - canvas.TextWidth(label, 12) * 0.5f, bottomRight.y + 17}, label, 12, kDimText);
    }
    for (int z = static_cast<int>(std::ceil(lo.y)); z <= static_cast<int>(std::floor(hi.y)); ++z) {
        if (z % step != 0) continue;
        const float py = pic.ToPixel({0, static_cast<float>(z)}).y;
        canvas.Line({topLeft.x, py}, {bottomRight.x, py}, z == 0 ? 1.5f : 1, z == 0 ? kAxis : kGrid);
        if (z % labelStep != 0) continue;
        const std::string label = std::to_string(z);
        // Right-aligned: the numbers end 8 pixels left of the plan, however many digits they have.
        canvas.Text({topLeft.x - 8 - canvas.TextWidth(label, 12), py + 4}, label, 12, kDimText);
    }
}

void DrawScaleBar(PlanCanvas& canvas, const PlanPicture& pic, Vector2 at, float maxWidth) {
    const float metres = ScaleBarMetres(maxWidth / pic.pixelsPerMetre);
    // Up to 5 m a segment is one metre; longer bars have five equal parts, so 20 m shows five of 4
    // m.
    const int segments = metres <= 5 ? static_cast<int>(metres) : 5;
    const float segment = metres / segments * pic.pixelsPerMetre;
    for (int i = 0; i < segments; ++i)
        canvas.FillRect(at.x + i * segment, at.y, segment, 7,
                        i % 2 == 0 ? kText : Color{0.35f, 0.38f, 0.42f, 1});
    canvas.StrokePolygon({{at.x, at.y},
                          {at.x + segments * segment, at.y},
                          {at.x + segments * segment, at.y + 7},
                          {at.x, at.y + 7}},
                         1, kText);
    canvas.Text({at.x - 3, at.y + 22}, "0", 12, kDimText);
    const std::string end = std::to_string(static_cast<int>(metres)) + " m";
    canvas.Text({at.x + segments * segment - canvas.TextWidth(end, 12) * 0.5f, at.y + 22}, end, 12, kDimText);
}

// `at` is the middle of the mark's left edge. The marks are all about 14 pixels wide, so the
// entry's text can start at a fixed 22 pixels.
void DrawLegendMark(PlanCanvas& canvas, const LegendEntry& entry, Vector2 at) {
    switch (entry.mark) {
        case LegendMark::Disc:
            canvas.FillCircle(at + Vector2(7, 0), 7, entry.color);
            break;
        case LegendMark::Ring:
            canvas.StrokeCircle(at + Vector2(7, 0), 6, 2.5f, entry.color);
            break;
        case LegendMark::Line:
            canvas.Line(at + Vector2(0, 0), at + Vector2(14, 0), 2.5f, entry.color);
            break;
        case LegendMark::Square:
            canvas.FillRect(at.x, at.y - 7, 14, 14, entry.color);
            canvas.StrokePolygon(
                {at + Vector2(0, -7), at + Vector2(14, -7), at + Vector2(14, 7), at + Vector2(0, 7)}, 1,
                Color{1, 1, 1, 0.35f});
            break;
    }
}

}  // namespace

PlanPicture LevelPlan::Draw(engine::GameObject& level, const std::string& title, float pixelsPerMetre) {
    PlanPainter measure;
    RunRules(level, measure, kGround);
    RunRules(level, measure, kAboveGround);
    // A level for which the rules draw nothing keeps this 10 by 10 metre area, which the rounding
    // below widens to 12 by 12.
    Vector2 lo{-5, -5}, hi{5, 5};
    if (measure.bounds()) std::tie(lo, hi) = *measure.bounds();
    // A broken file may place things far away; the picture stays a sane size.
    lo = glm::floor(glm::max(lo, Vector2(-kFarthest)) - Vector2(0.5f));
    // Half a metre of margin, then out to whole metres: a highest x of 3.2 becomes 3.7 and then 4.
    hi = glm::ceil(glm::min(hi, Vector2(kFarthest)) + Vector2(0.5f));
    // The requested scale holds until the longer side would pass 2000 pixels. At 48 pixels per
    // metre that is about 41.7 m; a level 100 m long is drawn at 20.
    const float ppm = std::min(pixelsPerMetre, kLongestSide / std::max(hi.x - lo.x, hi.y - lo.y));

    const float planWidth = (hi.x - lo.x) * ppm, planHeight = (hi.y - lo.y) * ppm;
    const int legendCount = static_cast<int>(std::min(measure.legend().size(), kLegendEntries));
    const float width = std::max(kMinWidth, kLeft + planWidth + kRight);
    float widest = 0;
    for (const LegendEntry& entry : measure.legend())
        widest = std::max(widest, PlanCanvas::TextWidth(entry.text, kLegendText));
    // A column must hold the widest text plus 34 pixels for the mark and gaps. A picture 640 wide
    // has (640 - 48) / 2 = 296 per column, so texts up to 262 allow two.
    const int columns = (width - 2 * kEdge) / 2 >= widest + 34 ? 2 : 1;
    // Rows are rounded up: five entries in two columns take three rows, 22 + 3 * 24 = 94 pixels.
    const float legendHeight = 22 + std::ceil(legendCount / static_cast<float>(columns)) * kLegendRow;
    const float footer = 44 + legendHeight;
    const float height = kTop + planHeight + kAxisBelow + footer;

    PlanPicture pic;
    pic.width = static_cast<int>(std::ceil(width));
    pic.height = static_cast<int>(std::ceil(height));
    pic.pixelsPerMetre = ppm;
    pic.origin = {lo.x, lo.y};
    // Centred, then moved 12 pixels right because the left margin is 24 wider than the right one.
    // Without the minimum width this comes to kLeft: 64 / 2 + 12 = 44.
    const float left = std::round((width - planWidth) * 0.5f + (kLeft - kRight) * 0.5f);
    // The plan's lower left corner, which is where the lowest x and z belong.
    pic.originPixel = {left, kTop + planHeight};

    // Fewer samples per pixel for a huge picture keep the memory in bounds.
    const int samples = pic.width * pic.height <= 2'000'000 ? 3 : 1;
    PlanCanvas canvas(pic.width, pic.height, kBackground, samples);
    canvas.FillRect(left, kTop, planWidth, planHeight, kVoid);
    canvas.Text({kEdge, 36}, title, 26, kText);
    canvas.Text({kEdge, 58}, "seen from above: +x to the right, +z up, metres", 13, kDimText);

    // The grid goes over the floors and under everything else.
    PlanPainter painter(canvas, pic.origin, pic.originPixel, ppm);
    RunRules(level, painter, kGround);
    DrawGrid(canvas, pic, lo, hi);
    RunRules(level, painter, kAboveGround);

    const float footerTop = kTop + planHeight + kAxisBelow + 12;
    DrawScaleBar(canvas, pic, {left, footerTop}, std::min(planWidth, width * 0.4f));
    const float columnWidth = (width - 2 * (kEdge)) / columns;
    // The footer's height came from the first pass's legend. Both passes have to run the same
    // rules over the same level, or the entries would not fit the space.
    for (int i = 0; i < static_cast<int>(std::min(painter.legend().size(), kLegendEntries)); ++i) {
        const LegendEntry& entry = painter.legend()[i];
        // Entries fill row by row: with two columns, entry 3 stands in column 1 of row 1, counting
        // from 0.
        const Vector2 at{kEdge + (i % columns) * columnWidth, footerTop + 48 + (i / columns) * kLegendRow};
        DrawLegendMark(canvas, entry, at);
        canvas.Text(at + Vector2(22, 5), entry.text, kLegendText, kText);
    }
    pic.rgba = canvas.Pixels();
    return pic;
}

int LevelPlan::Write(engine::AssetDatabase& assets, const std::string& name,
                     const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    // The same name rule as --level: a name is only matched against the listed level files.
    using Infrastructure::Development::LevelRun;
    // An empty string from CheckName means that the name is good. The checks on the request come
    // before any loading, so a bad one costs nothing.
    if (std::string problem = LevelRun::CheckName(name, LevelRun::Levels(assets.root())); !problem.empty()) {
        err << "lanternfall: --plan: " << problem << "\n";
        return 2;
    }
    if (file.empty()) {
        err << "lanternfall: --plan needs --screenshot FILE, the PNG to write\n";
        return 2;
    }
    engine::GameObject* level = nullptr;
    try {
        level = assets.LoadPrefab(Infrastructure::Loaders::LevelNames::kLevelsFolder + name);
    } catch (const engine::AssetError& e) {
        for (const auto& problem : e.problems()) err << problem.ToString() << "\n";
        err << "lanternfall: --plan: level '" << name << "' does not load; nothing written\n";
        return 1;
    }
    // A null result is handled apart from the exception, as it brings no list of problems to
    // print.
    if (!level) {
        err << "lanternfall: --plan: level '" << name << "' has gone\n";
        return 1;
    }
    const PlanPicture pic = Draw(*level, name);
    std::string error;
    if (!engine::WritePng(file, pic.width, pic.height, pic.rgba, error)) {
        err << "lanternfall: --plan: " << error << "\n";
        return 1;
    }
    out << "lanternfall: plan of " << name << " written to " << file.string() << " (" << pic.width << "x"
        << pic.height << ")\n";
    return 0;
}

}  // namespace Tools::Plan
