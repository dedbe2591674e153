/*
 * Checks how labels become glyph quads: size and place, line breaks, translation, shrinking to
 * fit, and how a layout group sizes them. The tests set fields on a Text and call Draw, which lays
 * the label out if something it depends on has changed; the glyphs, line count and layout facts
 * are read after that. Counting quads shows which characters were drawn, and counting layouts
 * shows that unchanged text is not laid out again. Expected values mostly follow from the box size
 * and leave some slack where they depend on the font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestWorld.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalog.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {

// Starts from an inside-out box, so the first glyph sets both corners. It needs a label already
// drawn with at least one glyph: with none the width would come out as -2e9 and pass any upper
// limit.
Rect GlyphBounds(const Text& t) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& g : t.glyphs()) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

TEST_F(UiTest, DefaultFontDrawsGlyphQuadsFromItsAtlas) {
    Canvas& canvas = MakeCanvas();
    auto& label = MakeElement(canvas.gameObject(), "Level", {600, 100}).gameObject().AddComponent<Text>();
    label.text = "Level 12";
    label.fontSize = 40;
    label.color = {0.1f, 0.2f, 0.3f, 1};
    UiDrawList list = Draw();
    // Asserted, since the lines below index the first two quads.
    ASSERT_EQ(list.quads.size(), 7u);  // the space draws nothing
    // The quad carries only a texture handle, so the atlas is looked up through the same bridge
    // module of the engine.
    const UiTexture* atlas =
        world.engine().GetOrAddModule<UiFrameBridge>().textures.Get(list.quads[0].texture);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->channels, 1);
    for (const UiQuad& q : list.quads) {
        EXPECT_EQ(q.shape, UiShape::Glyph);
        EXPECT_EQ(q.color, label.color);
        EXPECT_GT(q.uv1.x, q.uv0.x);
        EXPECT_LT(q.uv1.y, q.uv0.y);  // v = 0 is the atlas's top row
    }
    // Glyphs run left to right from the rectangle's left edge and sit inside it.
    EXPECT_LT(list.quads[0].corners[0].x, list.quads[1].corners[0].x);
    // The box is 600 by 100 round (540, 960), so its left edge is at 240 and its top at 1010. The
    // small allowances are for glyph edges that do not fall exactly on it.
    EXPECT_GE(list.quads[0].corners[0].x, 240 - 1);
    EXPECT_LE(list.quads[0].corners[1].y, 1010 + 0.5f);
}

TEST_F(UiTest, AlignmentPlacesTheTextBlockInItsRectangle) {
    Canvas& canvas = MakeCanvas();
    auto& t = MakeElement(canvas.gameObject(), "T", {800, 400}).gameObject().AddComponent<Text>();
    t.text = "Victory";
    t.fontSize = 60;
    struct Case {
        TextAnchor anchor;
        float fx, fy;  // where the glyph block's centre sits, as fractions of the free space
    };
    // With y going up, fy is 1 at the top. UpperLeft leaves no gap on the left and all the free
    // height below, and LowerRight is the reverse.
    for (Case c : {Case{TextAnchor::UpperLeft, 0, 1}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{TextAnchor::LowerRight, 1, 0}}) {
        t.alignment = c.anchor;
        Draw();
        Rect b = GlyphBounds(t);
        Rect r = t.gameObject().GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(b.x - r.xMin(), (r.width - b.width) * c.fx, 8) << static_cast<int>(c.anchor);
        // More slack than for x, because the glyphs of a word need not fill the full height of
        // their line.
        EXPECT_NEAR(b.y - r.yMin(), (r.height - b.height) * c.fy, 20) << static_cast<int>(c.anchor);
    }
}

TEST_F(UiTest, WrapsAtSpacesAndNewlinesAndBreaksLongWords) {
    Canvas& canvas = MakeCanvas();
    auto& t = MakeElement(canvas.gameObject(), "T", {300, 400}).gameObject().AddComponent<Text>();
    t.fontSize = 40;
    struct Case {
        const char* text;
        HorizontalWrapMode wrap;
        int lines;
    };
    // The empty line between the two newlines counts, which makes four. The single long word has
    // no space to wrap at and is broken inside, while Overflow keeps everything on one line.
    for (Case c : {Case{"one two three four", HorizontalWrapMode::Wrap, 2},
                   Case{"a\nb\n\nc", HorizontalWrapMode::Wrap, 4},
                   Case{"one two three four", HorizontalWrapMode::Overflow, 1},
                   Case{"Supercalifragilistic", HorizontalWrapMode::Wrap, 2}}) {
        t.text = c.text;
        t.horizontalOverflow = c.wrap;
        Draw();
        EXPECT_EQ(t.lineCount(), c.lines) << c.text;
        // Overflow is left out, as it is meant to let the line run past the box.
        if (c.wrap == HorizontalWrapMode::Wrap) {
            EXPECT_LE(GlyphBounds(t).width, 300.5f) << c.text;
        }
    }
}

TEST_F(UiTest, UnchangedTextIsLaidOutOnceAndChangesAreSeen) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = MakeElement(canvas.gameObject(), "Coins", {400, 80});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.text = "120";
    t.fontSize = 48;
    UiDrawList first = Draw();
    // Ten frames with nothing changed must not add to the layout count.
    for (int i = 0; i < 10; ++i) world.Step();
    UiDrawList again = Draw();
    EXPECT_EQ(t.layoutCount(), 1);
    ASSERT_EQ(again.quads.size(), first.quads.size());

    // Moving the label re-maps the glyphs without a new layout; new text lays out again.
    rt.anchoredPosition.x += 100;
    UiDrawList moved = Draw();
    EXPECT_EQ(t.layoutCount(), 1);
    EXPECT_NEAR(moved.quads[0].corners[0].x - first.quads[0].corners[0].x, 100, 1e-3f);
    // One digit more, so four quads. The count is read after Draw because setting the field does
    // not lay out by itself.
    t.text = "1200";
    EXPECT_EQ(Draw().quads.size(), 4u);
    EXPECT_EQ(t.layoutCount(), 2);
}

namespace {

// A translation table with one entry. Null from Find means there is no translation, and the label
// then shows its own text.
class OneEntryTable : public ITextTable {
public:
    OneEntryTable(std::string english, std::string translated)
        : _english(std::move(english)), _translated(std::move(translated)) {}
    // Matches the whole text. The key is the format with {0} still in it, so one entry serves
    // every number. The result points into the table and is good only while the table lives.
    const std::string* Find(std::string_view text) const override {
        return text == _english ? &_translated : nullptr;
    }

private:
    std::string _english, _translated;
};

}  // namespace

TEST_F(UiTest, LabelsShowTheirTextThroughTheCatalogAndFollowItsChanges) {
    Canvas& canvas = MakeCanvas();
    auto& level = MakeElement(canvas.gameObject(), "Level", {600, 100}).gameObject().AddComponent<Text>();
    level.SetFormat("Level {0}", {"12"});
    level.fontSize = 40;
    EXPECT_EQ(Draw().quads.size(), 7u);
    EXPECT_EQ(level.ShownText(), "Level 12");

    // The label itself is not touched here. Both words have five letters, so the quad count stays
    // at 7 and only ShownText and the layout count reveal the change.
    TextCatalog::Get().SetTable(std::make_shared<OneEntryTable>("Level {0}", "Nivel {0}"));
    EXPECT_EQ(Draw().quads.size(), 7u);
    EXPECT_EQ(level.ShownText(), "Nivel 12");
    EXPECT_EQ(level.layoutCount(), 2) << "a new table lays the label out again";
    // Drawing again with the same table must not cost another layout.
    Draw();
    EXPECT_EQ(level.layoutCount(), 2);
    // Has no entry in the table, so it shows the translated words as written and gives the size to
    // compare with.
    auto& plain = MakeElement(canvas.gameObject(), "Plain", {600, 100}).gameObject().AddComponent<Text>();
    plain.text = "Nivel 12";
    plain.fontSize = 40;
    EXPECT_EQ(level.PreferredSize().x, plain.PreferredSize().x) << "layout groups size the text as shown";

    level.SetText("Level up");  // no entry: shown as written, and SetText drops the arguments
    EXPECT_EQ(level.ShownText(), "Level up");
    // The catalog is reached through a global Get, so the table is taken out again for the tests
    // that follow. Without one, formats are filled in untranslated.
    TextCatalog::Get().SetTable(nullptr);
    level.SetFormat("Level {0}", {"3"});
    EXPECT_EQ(level.ShownText(), "Level 3");
}

// The size is searched between resizeTextMinSize and fontSize: a short text stays at 60, a long
// one gets the largest size that fits. If even the minimum is too large, the minimum is used and a
// word is broken.
TEST_F(UiTest, BestFitShrinksATextTooLargeForItsBoxDownToItsMinimum) {
    Canvas& canvas = MakeCanvas();
    auto& t = MakeElement(canvas.gameObject(), "Title", {300, 80}).gameObject().AddComponent<Text>();
    t.fontSize = 60;
    t.alignment = TextAnchor::MiddleCenter;
    t.text = "OK";
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = 20;
    Draw();
    EXPECT_EQ(t.layoutFacts().fontSize, 60) << "a text that fits keeps its size";

    t.text = "Standard-Aussehen";
    Draw();
    const Text::LayoutFacts& fit = t.layoutFacts();
    EXPECT_LT(fit.fontSize, 60);
    EXPECT_GE(fit.fontSize, 20);
    EXPECT_FALSE(fit.brokeWord);
    // One line and no broken word show that it fits by shrinking and not by wrapping.
    EXPECT_EQ(t.lineCount(), 1);
    EXPECT_LE(GlyphBounds(t).width, 300.5f);
    // Above 270 of the 300 pixels, which a size far below the best one would not reach.
    EXPECT_GT(GlyphBounds(t).width, 300 * 0.9f) << "the largest size that fits, not just a smaller one";

    t.resizeTextMinSize = 50;  // too large a minimum: drawn at it, and the facts say what broke
    Draw();
    EXPECT_EQ(t.layoutFacts().fontSize, 50);
    EXPECT_TRUE(t.layoutFacts().brokeWord);
}

TEST_F(UiTest, LayoutFactsCountCharactersTheFontCannotDraw) {
    Canvas& canvas = MakeCanvas();
    auto& t = MakeElement(canvas.gameObject(), "T", {800, 100}).gameObject().AddComponent<Text>();
    t.text = "Gro\u00dfartig \u4e2d";
    Draw();
    // Only the Chinese character is missing. The sharp s is in the font, and the space draws
    // nothing but does not count.
    EXPECT_EQ(t.layoutFacts().missingGlyphs, 1);
}

TEST_F(UiTest, VerticalLayoutStacksChildrenAtTheirPreferredSizes) {
    Canvas& canvas = MakeCanvas();
    RectTransform& container = MakeElement(canvas.gameObject(), "Items", {400, 1000});
    auto& layout = container.gameObject().AddComponent<VerticalLayoutGroup>();
    // The checks below show the order: 10 left, 10 right, 20 top, 0 bottom.
    layout.padding = {10, 10, 20, 0};
    layout.spacing = 10;
    // Widens the rows from 50 to 380, which is the container's 400 minus both side paddings.
    layout.childForceExpandWidth = true;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = &MakeElement(container.gameObject(), "Row" + std::to_string(i), {50, 50});
        auto& le = rows[i]->gameObject().AddComponent<LayoutElement>();
        // Heights of 80, 100 and 120 take the place of the 50 each row is made with. Different
        // values would expose a mixed-up order.
        le.preferredHeight = 80.0f + 20.0f * i;
    }
    // Has no LayoutElement and a size of zero, so its height can come only from the text.
    auto& label = MakeElement(container.gameObject(), "Label", {0, 0}).gameObject().AddComponent<Text>();
    label.text = "Menu";
    label.fontSize = 30;
    ui().UpdateLayout();
    // The container spans y 460..1460 on screen; rows go down from its top minus the padding.
    float top = 1460 - 20;
    // The tops run 1440, 1350 and 1240, each one lower by the row's height and the spacing of 10.
    // That leaves 1110 for the label.
    for (int i = 0; i < 3; ++i) {
        Rect r = rows[i]->screenRect();
        EXPECT_NEAR(r.yMax(), top, 1e-3f) << i;
        EXPECT_NEAR(r.height, 80.0f + 20.0f * i, 1e-3f);
        EXPECT_NEAR(r.x, 340 + 10, 1e-3f);
        EXPECT_NEAR(r.width, 380, 1e-3f);
        top -= r.height + 10;
    }
    Rect l = label.gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(l.yMax(), top, 1e-3f);
    EXPECT_NEAR(l.height, label.preferredHeight(), 1e-3f);
    // A line takes more height than the font size of 30.
    EXPECT_GT(label.preferredHeight(), 30);
}
