/*
 * Builds small canvases in code, has the UI system turn them into a draw list, and checks the
 * quads that come out: fill, shape, colour, order and clip. Each test changes component fields and
 * calls Draw() again, so later expectations depend on the state left by earlier steps. The quads
 * are addressed by index, which makes draw order part of what is checked. Positions are in screen
 * pixels with y going up, and the 1080 x 1920 canvas has its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::ExpectCorners;
using engine::ui::testing::UiTest;

// Elements are anchored at the canvas centre, so the bar's left edge is 540 - 200 = 340 and its
// bottom is 960 + 300 - 20 = 1240. The ring has no offset and starts at (540 - 100, 960 - 100) =
// (440, 860).
TEST_F(UiTest, FilledImagesPassTheirFillToTheQuad) {
    Canvas& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas.gameObject(), "Bar", {400, 40}, {0, 300});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    bar.fillOrigin = 1;
    Image& ring = MakeImage(canvas.gameObject(), "Ring", {200, 200});
    ring.sprite = Sprite::Shape(UiShape::Ring, 0.2f);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillClockwise = false;
    ring.fillAmount = 1.5f;  // shown full, not overfull
    ring.color = {1, 0.5f, 0, 0.8f};

    UiDrawList list = Draw();
    // The assert ends the test here on a wrong count, because the lines below index both quads.
    ASSERT_EQ(list.quads.size(), 2u);
    const UiQuad& b = list.quads[0];
    EXPECT_EQ(b.fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(b.fillAmount, 0.25f);
    EXPECT_EQ(b.fillOrigin, 1);
    ExpectCorners(b.corners, {340, 1240, 400, 40});
    const UiQuad& r = list.quads[1];
    EXPECT_EQ(r.shape, UiShape::Ring);
    EXPECT_FLOAT_EQ(r.param, 0.2f);
    EXPECT_EQ(r.fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(r.fillAmount, 1.0f);
    EXPECT_EQ(r.fillOrigin, 2);
    EXPECT_FALSE(r.fillClockwise);
    EXPECT_EQ(r.color, (Color{1, 0.5f, 0, 0.8f}));
    ExpectCorners(r.corners, {440, 860, 200, 200});

    // Simple images ignore the fill fields; empty fills and invisible images draw nothing.
    bar.type = ImageType::Simple;
    // The ring is still of type Filled, so a zero amount removes its quad. The bar keeps its
    // fillAmount of 0.25 but is now Simple, so the one quad left is the bar's, with no fill
    // method.
    ring.fillAmount = 0;
    EXPECT_EQ(Draw().quads.size(), 1u);
    EXPECT_EQ(Draw().quads[0].fill, FillMethod::None);
    bar.color.a = 0;
    EXPECT_TRUE(Draw().quads.empty());
}

TEST_F(UiTest, CanvasGroupAlphaAndButtonTintMultiplyIntoTheColour) {
    Canvas& canvas = MakeCanvas();
    auto& panel = MakeElement(canvas.gameObject(), "Panel", {500, 500}).gameObject();
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& inner = MakeElement(panel, "Inner", {100, 100}).gameObject();
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = inner.AddComponent<Image>();
    image.color = {1, 1, 1, 0.8f};
    // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(Draw().quads.at(0).color.a, 0.2f, 1e-6f);
    // A zero in the outer group makes the whole product zero, whatever the inner group says, and
    // the quad is dropped instead of being drawn transparent.
    group.alpha = 0;
    EXPECT_TRUE(Draw().quads.empty());
}

// Every image gets its own colour, with A keeping the default white, so a quad's colour tells
// which image it came from. The expected order is Hud (0), Toast (0, persistent), Window (5), Ad
// (1000). Toast is created after Window and still draws before it, since the sort order is
// compared first.
TEST_F(UiTest, CanvasesDrawBySortOrderThenHierarchyAndPersistentOverlayOnTop) {
    Canvas& hud = MakeCanvas("Hud", 0);
    Canvas& window = MakeCanvas("Window", 5);
    Canvas& overlay = MakeCanvas("Ad", 1000);
    DontDestroyOnLoad(overlay.gameObject());
    Canvas& sameOrderPersistent = MakeCanvas("Toast", 0);
    DontDestroyOnLoad(sameOrderPersistent.gameObject());
    Image& a = MakeImage(hud.gameObject(), "A", {10, 10});
    MakeImage(a.gameObject(), "A.child", {10, 10}).color = {0, 0, 1, 1};
    MakeImage(window.gameObject(), "W", {10, 10}).color = {0, 1, 0, 1};
    MakeImage(overlay.gameObject(), "O", {10, 10}).color = {1, 0, 0, 1};
    MakeImage(sameOrderPersistent.gameObject(), "T", {10, 10}).color = {0, 0, 0, 1};

    UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 5u);
    EXPECT_EQ(list.quads[0].color, (Color{1, 1, 1, 1}));  // hud parent, then its child
    EXPECT_EQ(list.quads[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.quads[2].color, (Color{0, 0, 0, 1}));  // same order, persistent scene after
    EXPECT_EQ(list.quads[3].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(list.quads[4].color, (Color{1, 0, 0, 1}));

    // Disabling a canvas (how windows hide) removes its tree.
    window.SetEnabled(false);
    // Deactivating A takes its child along, so two quads go here and one with the window: 5 - 3
    // leaves Ad and Toast.
    a.gameObject().SetActive(false);
    EXPECT_EQ(Draw().quads.size(), 2u);
}

TEST_F(UiTest, MasksClipTheirDescendants) {
    Canvas& canvas = MakeCanvas();
    auto& viewport = MakeElement(canvas.gameObject(), "Viewport", {200, 100}).gameObject();
    viewport.AddComponent<RectMask2D>();
    Image& row = MakeImage(viewport, "Row", {400, 50});
    UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    // The clip is x, y, width, height of the viewport: 540 - 100 = 440 and 960 - 50 = 910.
    EXPECT_EQ(list.quads[0].clip, (Vector4{440, 910, 200, 100}));
    // The row is 400 wide and spans x 340 to 740, while the mask spans 440 to 640. So x = 445 hits
    // the row, and x = 400 is on the row but cut off by the mask.
    EXPECT_EQ(ui().Raycast({445, 960}), &row.gameObject());
    EXPECT_EQ(ui().Raycast({400, 960}), nullptr);  // on the row, outside the mask
}
