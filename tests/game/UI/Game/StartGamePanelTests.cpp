// The start hint of the real game scene: readable over every floor the levels use, and
// alive while it waits for the first drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tools/LevelPalette.h"
#include "tests/game/Game/Characters/HeroScenario.h"

using herotest::HeroScenario;

namespace {

// Relative luminance of an sRGB colour, and the contrast ratio of two, as readability
// guidelines define them; 4.5 : 1 is the least for normal text.
float Luminance(const engine::Color& c) {
    const auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A translucent colour drawn over an opaque one.
engine::Color Over(const engine::Color& top, const engine::Color& under) {
    const auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

engine::ui::Text& Hint(HeroScenario& game) {
    std::vector<engine::ui::Text*> texts;
    game.world.activeScene().FindObjectsOfType(texts, true);
    for (auto* text : texts)
        if (text->text == "Drag to start") return *text;
    throw std::runtime_error("no \"Drag to start\" in the game scene");
}

}  // namespace

TEST(StartHint, ReadsAtLeastFourAndAHalfToOneOverEveryFloorPaletteOfTheLevels) {
    HeroScenario game(0);
    const engine::ui::Text& hint = Hint(game);
    // What the text is drawn on: its plate, over whatever the level shows behind it.
    const engine::ui::Image* plate = hint.gameObject().parent()->GetComponent<engine::ui::Image>();
    ASSERT_NE(plate, nullptr) << "the hint sits on a plate";

    std::vector<engine::Color> behind{{1, 1, 1, 1}, {0, 0, 0, 1}};  // the brightest sky, the darkest shade
    const Tools::Palette& fallback = Tools::Palette::Default();
    std::set<const Tools::Palette*> used;
    for (const std::string& level : game.App().Resolve<Game::Levels::LevelsOrderConfig>().levelsOrder) {
        const auto* palette = engine::Resources::Load<Tools::LevelPalette>("levels/" + level);
        const Tools::Palette& colors = palette ? palette->Colors() : fallback;
        used.insert(&colors);
        for (const engine::Color& c : {colors.floor, colors.wall, colors.ramp, colors.accent})
            behind.push_back(c);
    }
    ASSERT_GT(used.size(), 2u) << "the levels use several palettes";
    for (const engine::Color& under : behind) {
        const float ratio = Contrast(hint.color, Over(plate->color, under));
        EXPECT_GE(ratio, 4.5f) << "over (" << under.r << ", " << under.g << ", " << under.b << ")";
    }
}

TEST(StartHint, PulsesGentlyWhileItWaitsForTheFirstDrag) {
    HeroScenario game(0);
    engine::Transform& plate = Hint(game).gameObject().parent()->transform();
    const float rest = 1;  // as the scene lays it out
    float smallest = rest, largest = rest;
    for (int i = 0; i < 90; ++i) {
        game.world.Step();
        smallest = std::min(smallest, plate.localScale().x);
        largest = std::max(largest, plate.localScale().x);
    }
    EXPECT_GT(largest, rest * 1.03f) << "it swells";
    EXPECT_LE(largest, rest * 1.1f) << "gently";
    EXPECT_GE(smallest, rest);
}
