/*
 * Checks where canvases place their elements on screen, and how many elements a layout pass has to
 * work out again. The geometry tests build a small tree, change anchors, cameras or the screen,
 * call ui().UpdateLayout(), and only then compare screen corners, since that call is what brings
 * the corners up to date. Screen positions are in pixels with y growing upwards from the
 * bottom-left corner, and at 1080 x 1920 one canvas unit is one pixel. The last two tests share
 * LayoutTree, whose seven elements are the full count a complete pass reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::ExpectCorners;
using engine::ui::testing::UiTest;

namespace {

// One phone shape and the canvas scale it should give.
struct ScreenCase {
    const char* name;
    int width, height;
    // 0 takes the scale from the width (width / 1080), 1 from the height (height / 1920), and
    // values between blend the two ratios.
    float match;
    // Screen pixels per canvas unit.
    float expectedScale;
};

// UiTest already is a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

// A 1080 x 1920 layout on phones of three shapes: the scale follows the match setting and an
// element pinned to the top-right corner stays there, at the scaled size.
TEST_P(CanvasScaling, ScalesTheReferenceLayoutAndKeepsCornerAnchors) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas& canvas = MakeCanvas();
    canvas.gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    RectTransform& corner = MakeElement(canvas.gameObject(), "Pause", {200, 100});
    // With both anchors and the pivot at (1, 1), the offset below runs from the canvas's top-right
    // corner to the element's own top-right corner.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-40, -60};
    // A zero size with stretched anchors makes the backdrop exactly as large as the canvas, so its
    // corners must be the screen's at whatever scale.
    RectTransform& full = MakeElement(canvas.gameObject(), "Backdrop", {0, 0});
    full.Stretch();
    ui().UpdateLayout();

    const float s = c.expectedScale;
    EXPECT_NEAR(canvas.scaleFactor(), s, 1e-4f);
    // The canvas rectangle is in canvas units, so it is the screen divided by the scale: 540 x 960
    // at 0.5 is still 1080 x 1920, while 1080 x 2340 matched by height is only about 886 wide.
    EXPECT_NEAR(canvas.rectTransform().rect().width, c.width / s, 0.01f);
    EXPECT_NEAR(canvas.rectTransform().rect().height, c.height / s, 0.01f);
    ExpectCorners(full.screenCorners(), {0, 0, float(c.width), float(c.height)});
    // The margin and the size both scale. For Half9x16 the left edge is 540 - 240 * 0.5 = 420 and
    // the bottom 960 - 160 * 0.5 = 880, with a size of 100 x 50.
    ExpectCorners(corner.screenCorners(),
                  {c.width - (40 + 200) * s, c.height - (60 + 100) * s, 200 * s, 100 * s}, 0.05f);
}

// The case name becomes part of the test name, where gtest accepts only letters, digits and
// underscores and wants no duplicates; hence 19_5 for 19.5.
INSTANTIATE_TEST_SUITE_P(Phones, CanvasScaling,
                         ::testing::Values(ScreenCase{"Reference9x16", 1080, 1920, 0, 1.0f},
                                           ScreenCase{"Half9x16", 540, 960, 1, 0.5f},
                                           ScreenCase{"Tablet3x4MatchWidth", 1536, 2048, 0, 1536.0f / 1080},
                                           ScreenCase{"Tablet3x4MatchHeight", 1536, 2048, 1, 2048.0f / 1920},
                                           // Halfway on the log scale: the geometric mean of the two ratios.
                                           ScreenCase{"Tablet3x4Blend", 1536, 2048, 0.5f,
                                                      std::sqrt((1536.0f / 1080) * (2048.0f / 1920))},
                                           ScreenCase{"Tall9x19_5MatchWidth", 1080, 2340, 0, 1.0f},
                                           ScreenCase{"Tall9x19_5MatchHeight", 1080, 2340, 1,
                                                      2340.0f / 1920}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiTest, NestedAnchorsPivotScaleAndRotationPlaceCorners) {
    Canvas& canvas = MakeCanvas();
    // A panel over the lower half, inset by 100 on each side.
    RectTransform& panel = MakeElement(canvas.gameObject(), "Panel", {-200, -200});
    // The anchors span 1080 x 960, and the negative size takes 200 off each dimension, leaving 880
    // x 760 from (100, 100) up to (980, 860).
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0.5f};
    // A child at the panel's top-left, pivot at its own top-left, scaled 2x.
    RectTransform& child = MakeElement(panel.gameObject(), "Child", {50, 20}, {10, -10});
    // The child hangs from the panel's top-left corner (100, 860). The offset puts its pivot at
    // (110, 850), and doubling about that pivot grows it right and down to 100 x 40, so its bottom
    // is at 810.
    child.anchorMin = child.anchorMax = child.pivot = {0, 1};
    child.transform().SetLocalScale({2, 2, 1});
    // A square rotated by 90 degrees about its centre keeps its bounding box.
    RectTransform& rotated = MakeElement(panel.gameObject(), "Rotated", {100, 40});
    rotated.transform().SetLocalEulerAngles({0, 0, 90});
    ui().UpdateLayout();

    ExpectCorners(panel.screenCorners(), {100, 100, 880, 760});
    ExpectCorners(child.screenCorners(), {110, 860 - 10 - 40, 100, 40});
    // The turn swaps the sides of the 100 x 40 element around the panel's centre (540, 480).
    Rect box = rotated.screenRect();
    EXPECT_NEAR(box.width, 40, 0.01f);
    EXPECT_NEAR(box.height, 100, 0.01f);
    EXPECT_NEAR(box.center().x, 540, 0.01f);
    EXPECT_NEAR(box.center().y, 480, 0.01f);
    // Both points lie 45 pixels from the centre, and they tell a turned rectangle from an unturned
    // one: upwards 45 is within the new half height of 50, sideways it is beyond the new half
    // width of 20. Without the rotation both answers would flip.
    EXPECT_TRUE(rotated.ContainsScreenPoint({540, 525}));
    EXPECT_FALSE(rotated.ContainsScreenPoint({585, 480}));
}

TEST_F(UiTest, ScreenPlacementMovesThePivotToAScreenPoint) {
    Screen::SetSize(540, 960);  // canvas scale 0.5
    Canvas& canvas = MakeCanvas();
    RectTransform& arrow = MakeElement(canvas.gameObject(), "Arrow", {80, 80});
    // Anchored at the canvas's bottom-left, the anchored position is simply the screen point
    // divided by the scale.
    arrow.anchorMin = arrow.anchorMax = {0, 0};
    ui().UpdateLayout();
    ASSERT_TRUE(arrow.SetScreenPosition({100, 700}));
    // The anchored position is written at once, before any layout: 100 / 0.5 = 200 and 700 / 0.5 =
    // 1400. The second layout then has to lead back to the same screen point.
    EXPECT_NEAR(arrow.anchoredPosition.x, 200, 1e-3f);
    EXPECT_NEAR(arrow.anchoredPosition.y, 1400, 1e-3f);
    ui().UpdateLayout();
    EXPECT_NEAR(arrow.screenPosition().x, 100, 1e-3f);
    EXPECT_NEAR(arrow.screenPosition().y, 700, 1e-3f);
}

TEST_F(UiTest, WorldSpaceCanvasProjectsThroughTheCameraAndTakesNoHits) {
    auto& camObject = GameObject::Create("Main Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    auto& ringObject = GameObject::Create("HeroRing");
    Canvas& canvas = ringObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    // 200 x 100 units at a scale of 0.01 make the canvas 2 x 1 in the world.
    canvas.rectTransform().sizeDelta = {200, 100};
    ringObject.transform().SetPosition({1, 2, 10});
    ringObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Image& ring = MakeImage(ringObject, "Ring", {0, 0});
    ring.rectTransform().Stretch();
    ui().UpdateLayout();

    // The canvas is 2 x 1 world units around (1, 2, 10).
    const Vector3 corners[4] = {{0, 1.5f, 10}, {0, 2.5f, 10}, {2, 2.5f, 10}, {2, 1.5f, 10}};
    // The corners run bottom-left, top-left, top-right, bottom-right, and the expected points
    // above must keep that order because they are compared by index.
    for (int i = 0; i < 4; ++i) {
        Vector3 s = camera.WorldToScreenPoint(corners[i]);
        EXPECT_NEAR(ring.rectTransform().screenCorners()[i].x, s.x, 0.01f) << i;
        EXPECT_NEAR(ring.rectTransform().screenCorners()[i].y, s.y, 0.01f) << i;
    }
    Vector2 centre = ring.rectTransform().screenRect().center();
    // The ring's image lies right under this point, so a null result comes from the canvas being
    // in world space and not from a miss.
    EXPECT_EQ(ui().Raycast(centre), nullptr);
    Vector2 local;
    // Converting a point still works on a canvas that takes no hits; the rectangle's centre is its
    // local origin because the pivot is in the middle.
    ASSERT_TRUE(ring.rectTransform().ScreenToLocalPoint(centre, local));
    EXPECT_NEAR(local.x, 0, 0.05f);
    EXPECT_NEAR(local.y, 0, 0.05f);
}

// Corners are found again only when something they come from changed: the camera that sees
// a world-space canvas, the screen under an overlay, the element's own rectangle.
TEST_F(UiTest, LayoutFollowsTheCameraTheScreenAndTheElementBetweenLayouts) {
    auto& camObject = GameObject::Create("Main Camera");
    Camera& camera = camObject.AddComponent<Camera>();
    auto& ringObject = GameObject::Create("HeroRing");
    // Two canvases with different inputs: this one depends on the camera, the overlay below on the
    // screen size.
    Canvas& seen = ringObject.AddComponent<Canvas>();
    seen.renderMode = RenderMode::WorldSpace;
    seen.rectTransform().sizeDelta = {200, 100};
    ringObject.transform().SetPosition({1, 2, 10});
    ringObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform& ring = MakeImage(ringObject, "Ring", {0, 0}).rectTransform();
    ring.Stretch();
    Canvas& hud = MakeCanvas("Hud");
    RectTransform& button = MakeElement(hud.gameObject(), "Button", {200, 100});
    ui().UpdateLayout();
    // Asks the camera afresh on each call, so after a camera move the expected point moves and
    // corners kept from the earlier layout would fail.
    auto expectRingSeen = [&] {
        const Vector3 s = camera.WorldToScreenPoint({0, 1.5f, 10});
        EXPECT_NEAR(ring.screenCorners()[0].x, s.x, 0.01f);
        EXPECT_NEAR(ring.screenCorners()[0].y, s.y, 0.01f);
    };
    expectRingSeen();

    camObject.transform().SetPosition({0.5f, -0.3f, 1});
    ui().UpdateLayout();
    expectRingSeen();

    // A copy, taken before the resize, as the later widths are compared with it.
    const Rect before = button.screenRect();
    Screen::SetSize(540, 960);
    ui().UpdateLayout();
    EXPECT_NEAR(button.screenRect().width, before.width * 0.5f, 0.01f);
    // Twice the width at half the scale gives back the original width on screen.
    button.sizeDelta = {400, 100};
    ui().UpdateLayout();
    EXPECT_NEAR(button.screenRect().width, before.width, 0.01f);
}

// A point behind the camera projects mirrored onto the screen; a world-space canvas that
// is not wholly in front of the near plane is left out rather than drawn there.
TEST_F(UiTest, WorldSpaceCanvasIsDrawnOnlyWhollyInFrontOfTheCamera) {
    struct Case {
        const char* name;
        Vector3 position;
        float yaw;  // degrees; 90 turns the canvas edge-on, along the view direction
        bool drawn;
    };
    // The canvas reaches 1 unit either side of its position. Turned edge-on, it spans depths -0.5
    // to 1.5 in the third case, crossing the camera plane, and 1 to 3 in the fourth, wholly in
    // front.
    const Case cases[] = {
        {"in front", {0, 0, 10}, 0, true},
        {"behind", {0, 0, -10}, 0, false},
        {"across the camera plane", {0, 0, 0.5f}, 90, false},
        {"beside the camera, in front", {3, 0, 2}, 90, true},
    };
    auto& camObject = GameObject::Create("Main Camera");
    camObject.AddComponent<Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ringObject = GameObject::Create(c.name);
        Canvas& canvas = ringObject.AddComponent<Canvas>();
        canvas.renderMode = RenderMode::WorldSpace;
        canvas.rectTransform().sizeDelta = {200, 200};
        ringObject.transform().SetPositionAndRotation(c.position, math::Euler(0, c.yaw, 0));
        ringObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        MakeImage(ringObject, "Ring", {0, 0}).rectTransform().Stretch();
        // The ring is the only image, so a drawn canvas gives exactly one quad.
        EXPECT_EQ(Draw().quads.size(), c.drawn ? 1u : 0u);
        Destroy(ringObject);
        // Destroy takes effect during a frame, so without this step the old ring could still be
        // counted in the next case.
        world.Step();
    }
}

TEST_F(UiTest, ScreenSpaceCameraCanvasFillsTheCameraViewport) {
    auto& camObject = GameObject::Create("UiCamera");
    Camera& camera = camObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.rect = {0, 0.5f, 1, 0.5f};  // the upper half of the screen
    Canvas& canvas = MakeCanvas();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.SetWorldCamera(&camera);
    // Matching by height shows which height is used: the viewport's 960 gives 960 / 1920 = 0.5,
    // whereas the whole screen's 1920 would give 1.
    canvas.gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    RectTransform& full = MakeElement(canvas.gameObject(), "Full", {0, 0});
    full.Stretch();
    ui().UpdateLayout();
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-5f);
    // The element starts at y = 960, where the camera's half of the screen begins, not at the
    // screen's bottom.
    ExpectCorners(full.screenCorners(), {0, 960, 1080, 960});
}

// A canvas below an enabled canvas is part of its tree; the answer follows the canvas above
// being disabled, enabled, added and removed, and the canvas being moved in or out.
TEST_F(UiTest, RootCanvasFollowsTheCanvasesAboveAndReparenting) {
    Canvas& outer = MakeCanvas("Outer");
    // The holder has no canvas at first, so the inner canvas must look past its direct parent to
    // find the outer one.
    GameObject& holder = MakeElement(outer.gameObject(), "Holder", {100, 100}).gameObject();
    GameObject& innerObject = MakeElement(holder, "Inner", {50, 50}).gameObject();
    Canvas& inner = innerObject.AddComponent<Canvas>();
    EXPECT_TRUE(outer.isRootCanvas());
    EXPECT_FALSE(inner.isRootCanvas());

    outer.SetEnabled(false);
    EXPECT_TRUE(inner.isRootCanvas());
    outer.SetEnabled(true);
    EXPECT_FALSE(inner.isRootCanvas());

    innerObject.SetParent(nullptr);
    EXPECT_TRUE(inner.isRootCanvas());
    innerObject.SetParent(&holder);
    EXPECT_FALSE(inner.isRootCanvas());

    Canvas& middle = holder.AddComponent<Canvas>();
    // With the outer canvas off, only the middle one can keep the inner from being a root; it
    // stays off so that removing the middle one leaves nothing above.
    outer.SetEnabled(false);
    EXPECT_FALSE(inner.isRootCanvas()) << "the canvas added in between holds it";
    Destroy(middle);
    // The component is gone only after the frame's destroy phase.
    world.Step();
    EXPECT_TRUE(inner.isRootCanvas());
}

namespace {

// A free function, so that LayoutTree can build elements without being a fixture.
RectTransform& Element(GameObject& parent, const char* name, Vector2 size, Vector2 position = {0, 0}) {
    RectTransform& rt = RectTransformOf(parent.CreateChild(name));
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return rt;
}

// A canvas with a panel (a, its child a1, and b) and a vertical list of two items.
struct LayoutTree {
    explicit LayoutTree(Canvas& canvas) {
        panel = &Element(canvas.gameObject(), "Panel", {-200, -200});
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 0.5f};
        a = &Element(panel->gameObject(), "A", {300, 200}, {-100, 0});
        a1 = &Element(a->gameObject(), "A1", {50, 20}, {10, -10});
        a1->anchorMin = a1->anchorMax = a1->pivot = {0, 1};
        b = &Element(panel->gameObject(), "B", {100, 40}, {200, 0});
        list = &Element(canvas.gameObject(), "List", {400, 600}, {0, 500});
        list->gameObject().AddComponent<VerticalLayoutGroup>().spacing = 10;
        // Fills the two members through their addresses. The group stacks the items, so the second
        // one's place depends on the first one's height.
        for (RectTransform** item : {&item1, &item2}) {
            *item = &Element(list->gameObject(), "Item", {400, 50});
            (*item)->gameObject().AddComponent<LayoutElement>().preferredHeight = 50;
        }
    }
    std::vector<RectTransform*> All() const { return {panel, a, a1, b, list, item1, item2}; }
    // Every element's rectangle and screen corners.
    std::vector<float> Snapshot() const {
        // Twelve numbers per element, 84 in all, in the fixed order of All(), so two snapshots can
        // be compared directly.
        std::vector<float> out;
        for (const RectTransform* rt : All()) {
            const Rect r = rt->rect();
            out.insert(out.end(), {r.x, r.y, r.width, r.height});
            for (int i = 0; i < 4; ++i)
                out.insert(out.end(), {rt->screenCorners()[i].x, rt->screenCorners()[i].y});
        }
        return out;
    }
    // Filled by the constructor and pointing into the scene, which keeps the elements; the tree
    // frees nothing.
    RectTransform *panel, *a, *a1, *b, *list, *item1, *item2;
};

}  // namespace

TEST_F(UiTest, AnIdleFrameLaysOutNothing) {
    LayoutTree tree(MakeCanvas());
    ui().UpdateLayout();
    // The count covers the seven elements and not the canvas itself. It tells of the latest pass
    // alone, so it can fall back to 0.
    EXPECT_EQ(ui().lastLayoutCount(), 7);
    world.Step();  // the frame's own layout
    EXPECT_EQ(ui().lastLayoutCount(), 0);
    Draw();
    EXPECT_EQ(ui().lastLayoutCount(), 0);
}

// A change lays out the element it touches and what is placed from it, nothing else, and
// leaves every element where a layout from scratch puts it.
TEST_F(UiTest, AChangeLaysOutWhatItMovesAndMatchesAFullLayout) {
    Canvas& canvas = MakeCanvas();
    LayoutTree tree(canvas);
    struct Case {
        const char* what;
        std::function<void()> change;
        // Elements the next layout should touch. Moving the panel takes its whole subtree (panel,
        // a, a1, b); a taller first list item also pushes the second down, while a taller last
        // item moves nothing else.
        int laidOut;
    };
    // The changes add up, so their order matters: the canvas scaler case needs the 1080 x 2340
    // screen set just before it, because at 1080 x 1920 both ratios are 1 and the match setting
    // would change nothing.
    const std::vector<Case> cases{
        {"panel moved",
         [&] {
             tree.panel->anchoredPosition = {5, 7};
         },
         4},
        {"leaf resized",
         [&] {
             tree.a1->sizeDelta = {60, 30};
         },
         1},
        {"leaf pivot",
         [&] {
             tree.b->pivot = {0, 0};
         },
         1},
        {"leaf turned",
         [&] {
             tree.b->transform().SetLocalEulerAngles({0, 0, 30});
         },
         1},
        {"inner element scaled",
         [&] {
             tree.a->transform().SetLocalScale({2, 2, 1});
         },
         2},
        {"first list item taller",
         [&] { tree.item1->gameObject().GetComponent<LayoutElement>()->preferredHeight = 80; }, 2},
        {"last list item taller",
         [&] { tree.item2->gameObject().GetComponent<LayoutElement>()->preferredHeight = 80; }, 1},
        {"leaf moved under another parent",
         [&] { tree.a1->gameObject().SetParent(&tree.b->gameObject(), false); }, 1},
        {"screen size", [&] { Screen::SetSize(1080, 2340); }, 7},
        {"canvas scaler", [&] { canvas.gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = 1; },
         7},
        {"nothing", [] {}, 0},
    };
    // Clears the work left from building the tree, so the first case counts only its own change.
    ui().UpdateLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ui().UpdateLayout();
        EXPECT_EQ(ui().lastLayoutCount(), c.laidOut);
        const std::vector<float> incremental = tree.Snapshot();
        // Forces a complete pass over the same state. It also leaves nothing pending, so the next
        // case starts from a settled layout.
        RectTransform::InvalidateAllLayouts();
        ui().UpdateLayout();
        EXPECT_EQ(ui().lastLayoutCount(), 7);
        // Compared exactly, with no tolerance: a partial layout must give the very same floats as
        // a full one.
        EXPECT_EQ(tree.Snapshot(), incremental);
    }
}
