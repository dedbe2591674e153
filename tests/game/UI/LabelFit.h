#pragma once
// Whether a screen's labels fit their boxes: the check behind LabelFitTests. A label fails
// when the font lacks one of its characters, when a word had to be split, when a truncating
// label left lines out, when its drawn glyphs stand out of its rectangle or of the graphic
// it sits on (the nearest ancestor with an image: its button, pill or panel), or when they
// run off the screen. Each failure names the screen, the label's object path, the text and the
// sizes.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace labelfit {

struct Where {
    const char* language;
    const char* shape;
    int width, height;
};

// How far ink may stand out (canvas units): the antialiased edge of a glyph.
constexpr float kTolerance = 1.0f;

inline std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

inline std::string Problem(engine::ui::Text& text) {
    text.UpdateLayout();
    const engine::ui::Text::LayoutFacts& facts = text.layoutFacts();
    auto& rt = engine::ui::RectTransformOf(text.gameObject());
    const engine::ui::Rect box = rt.rect();
    if (facts.missingGlyphs > 0)
        return fmt::format("has {} character(s) the font cannot draw", facts.missingGlyphs);
    if (facts.brokeWord)
        return fmt::format("splits a word wider than its box (box {:.0f}x{:.0f})", box.width, box.height);
    if (facts.hiddenLines > 0)
        return fmt::format("cuts off {} line(s) (box {:.0f}x{:.0f})", facts.hiddenLines, box.width,
                           box.height);
    if (!facts.hasInk) return {};
    const engine::Vector2 ink = facts.inkMax - facts.inkMin;
    if (facts.inkMin.x < box.xMin() - kTolerance || facts.inkMax.x > box.xMax() + kTolerance ||
        facts.inkMin.y < box.yMin() - kTolerance || facts.inkMax.y > box.yMax() + kTolerance)
        return fmt::format("overflows its box (text {:.0f}x{:.0f}, box {:.0f}x{:.0f})", ink.x, ink.y,
                           box.width, box.height);
    const engine::Vector2 low = rt.LocalToScreenPoint(facts.inkMin),
                          high = rt.LocalToScreenPoint(facts.inkMax);
    for (engine::GameObject* up = text.gameObject().parent(); up; up = up->parent()) {
        auto* image = up->GetComponent<engine::ui::Image>();
        if (!image || !image->enabled()) continue;
        const engine::ui::RectTransform& plateTransform = engine::ui::RectTransformOf(*up);
        const engine::ui::Rect plate = plateTransform.screenRect();
        const engine::ui::Canvas* canvas = plateTransform.canvas();
        const float px = kTolerance * (canvas ? canvas->scaleFactor() : 1.0f);
        if (std::min(low.x, high.x) < plate.xMin() - px || std::max(low.x, high.x) > plate.xMax() + px ||
            std::min(low.y, high.y) < plate.yMin() - px || std::max(low.y, high.y) > plate.yMax() + px)
            return fmt::format("overflows the {} it sits on (text {:.0f}x{:.0f}, {} {:.0f}x{:.0f})",
                               up->name(), ink.x, ink.y, up->name(), plateTransform.rect().width,
                               plateTransform.rect().height);
        break;
    }
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    if (std::min(low.x, high.x) < -kTolerance || std::max(low.x, high.x) > w + kTolerance ||
        std::min(low.y, high.y) < -kTolerance || std::max(low.y, high.y) > h + kTolerance)
        return "runs off the screen";
    return {};
}

// Every enabled label under root whose object is active.
inline void CheckTree(const engine::GameObject& root, const std::string& screen, const Where& where,
                      std::vector<std::string>& problems) {
    for (engine::ui::Text* text : root.GetComponentsInChildren<engine::ui::Text>()) {
        if (!text->enabled() || text->ShownText().empty()) continue;
        if (std::string why = Problem(*text); !why.empty())
            problems.push_back(fmt::format("{} at {}x{} ({}) in {}: {} \"{}\" {}", screen, where.width,
                                           where.height, where.shape, where.language,
                                           PathOf(text->gameObject()), text->ShownText(), why));
    }
}

inline void CheckScene(const engine::Scene& scene, const std::string& screen, const Where& where,
                       std::vector<std::string>& problems) {
    for (const auto& root : scene.rootObjects()) CheckTree(*root, screen, where, problems);
}

}  // namespace labelfit
