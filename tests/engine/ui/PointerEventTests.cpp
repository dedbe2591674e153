/*
 * Checks which object gets a pointer event, in what order, and when a press turns into a click or
 * a drag. Small handler components write their calls to a log or count clicks, the tests play
 * fingers with Down, Move, Up and Tap, and the log is compared as a whole, so extra or misplaced
 * events fail too. The hit test is also asked directly, to separate what lies under a point from
 * what reacts to it. The later tests cover an overlay that outlives scene loads and two fingers at
 * once. Positions are screen pixels with (540, 960) as the centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {

// Writes every pointer event it gets as "name:event".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Points at a vector owned by the test. Several recorders can share one, which is how the
    // order of events across objects is checked.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Put(const char* what) { log->push_back(gameObject().name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Put("down"); }
    void OnPointerUp(PointerEventData&) override { Put("up"); }
    void OnPointerClick(PointerEventData&) override { Put("click"); }
    void OnBeginDrag(PointerEventData&) override { Put("begin"); }
    void OnDrag(PointerEventData& e) override {
        Put("drag");
        // Kept apart from the log, which holds names and no positions.
        lastDrag = e.position;
    }
    void OnEndDrag(PointerEventData&) override { Put("end"); }
    Vector2 lastDrag{0, 0};
};

// Only clicks (a label's parent button, a cheat hot spot).
struct ClickCounter : Component, IPointerClickHandler {
    // Has no drag or down handlers, so a drag that starts on this object has to look further up
    // the parents.
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Only drags (a scrolling list).
struct DragRecorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log;
    explicit DragRecorder(std::vector<std::string>* l) : log(l) {}
    // Writes a fixed name, unlike Recorder, which takes its object's name.
    void OnBeginDrag(PointerEventData&) override { log->push_back("List:begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("List:drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("List:end"); }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(UiTest, DragSequenceGoesDownBeginDragUpEndAndClicksOnlyWhenReleasedOverIt) {
    Calls log;
    Canvas& canvas = MakeCanvas();
    // Spans x 340 to 740 and y 760 to 1160 on screen, which decides below whether a release is
    // over it.
    Image& pad = MakeImage(canvas.gameObject(), "Pad", {400, 400});
    pad.gameObject().AddComponent<Recorder>(&log);

    Down({540, 960});
    Move({545, 960});  // under the drag threshold
    EXPECT_EQ(log, (Calls{"Pad:down"}));
    // Now 20 pixels from the press, over the threshold that 5 pixels did not reach. This one move
    // sends both the begin and the first drag.
    Move({560, 960});
    Move({600, 980});
    Up({600, 980});
    // The drag does not cancel the click, because the pad took both press and drag and the release
    // at (600, 980) is still over it. The click comes between up and end.
    EXPECT_EQ(log,
              (Calls{"Pad:down", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:up", "Pad:click", "Pad:end"}));
    EXPECT_EQ(pad.gameObject().GetComponent<Recorder>()->lastDrag, (Vector2{600, 980}));

    log.clear();
    Down({540, 960});
    // A single large move is enough for begin and drag, and it ends outside the pad on both axes.
    Move({900, 1500});
    Up({900, 1500});  // released outside: no click
    EXPECT_EQ(log, (Calls{"Pad:down", "Pad:begin", "Pad:drag", "Pad:up", "Pad:end"}));
}

// Each kind of event looks for its own handler, starting at the hit object and going up: from
// Label the click ends at Row, while the drag passes Row and ends at List.
TEST_F(UiTest, EventsBubbleToTheNearestHandlerAndADragTakenByAParentCancelsTheClick) {
    Calls log;
    Canvas& canvas = MakeCanvas();
    Image& list = MakeImage(canvas.gameObject(), "List", {600, 600});
    list.gameObject().AddComponent<DragRecorder>(&log);
    Image& row = MakeImage(list.gameObject(), "Row", {600, 100});
    auto& clicks = row.gameObject().AddComponent<ClickCounter>();
    MakeImage(row.gameObject(), "Label", {100, 50});  // topmost hit, no handler of its own

    Tap({540, 960});
    EXPECT_EQ(clicks.clicks, 1);
    EXPECT_EQ(log, (Calls{}));  // the row's click handler took the press

    Down({540, 960});
    // Moves 140 pixels up, past the threshold and above Row's top edge at 1010, but still inside
    // List.
    Move({540, 1100});
    Up({540, 1100});
    EXPECT_EQ(clicks.clicks, 1);  // the list's drag took the pointer: no click
    EXPECT_EQ(log, (Calls{"List:begin", "List:drag", "List:end"}));
}

TEST_F(UiTest, HitTestSkipsTransparentAndNonBlockingElementsButNotDisabledButtons) {
    Canvas& canvas = MakeCanvas();
    Image& back = MakeImage(canvas.gameObject(), "Back", {800, 800});
    Image& front = MakeImage(canvas.gameObject(), "Front", {200, 200});
    const Vector2 center{540, 960};
    // Raycast is called directly with no step in between, so the layout is brought up to date
    // after each change before asking.
    ui().UpdateLayout();
    // Both images cover the centre, and the later sibling is on top.
    EXPECT_EQ(ui().Raycast(center), &front.gameObject());

    front.color.a = 0;  // hidden buttons let the finger through
    ui().UpdateLayout();
    EXPECT_EQ(ui().Raycast(center), &back.gameObject());

    front.color.a = 1;
    auto& group = front.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    ui().UpdateLayout();
    EXPECT_EQ(ui().Raycast(center), &back.gameObject());

    group.blocksRaycasts = true;
    // A group with zero alpha lets the hit through even though it blocks raycasts, just as a
    // transparent image does.
    group.alpha = 0;
    ui().UpdateLayout();
    EXPECT_EQ(ui().Raycast(center), &back.gameObject());

    // A non-interactable button is still there: it takes the hit and ignores it.
    group.alpha = 1;
    // Switches the button off through its group. The button's own flag is tested separately at the
    // end.
    group.interactable = false;
    auto& button = front.gameObject().AddComponent<Button>();
    // The button tints this graphic, so the tint shows which state the button is in.
    button.targetGraphic = Ref<Graphic>(&front);
    int clicks = 0;
    // Declared after the counter and so destroyed before it, as the callback holds a reference to
    // that counter.
    engine::Lifetime listening;
    button.onClick.Subscribe(listening.Token(), [&] { ++clicks; });
    ui().UpdateLayout();
    EXPECT_EQ(ui().Raycast(center), &front.gameObject());
    EXPECT_EQ(front.tint(), button.colors.disabledColor);
    Tap(center);
    EXPECT_EQ(clicks, 0);

    group.interactable = true;
    Down(center);
    EXPECT_EQ(front.tint(), button.colors.pressedColor);
    Up(center);
    EXPECT_EQ(front.tint(), button.colors.normalColor);
    EXPECT_EQ(clicks, 1);
    // Either flag alone is enough to stop clicks: the group allows them here and the count stays
    // at 1.
    button.interactable = false;
    Tap(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PersistentOverlaySwallowsInputWhileShown) {
    Canvas& hud = MakeCanvas("Hud");
    auto& button = MakeImage(hud.gameObject(), "Pause", {200, 200}).gameObject().AddComponent<Button>();
    int clicks = 0;
    engine::Lifetime listening;
    button.onClick.Subscribe(listening.Token(), [&] { ++clicks; });
    // The high sort value puts this canvas over the Hud, whose button lies under the same tap.
    Canvas& ad = MakeCanvas("SandboxAd", 30000);
    DontDestroyOnLoad(ad.gameObject());
    MakeElement(ad.gameObject(), "Blocker", {0, 0}).Stretch();
    // The blocker has no handler. Being hit first is enough to keep the tap from the button below.
    ad.gameObject().FindChild("Blocker")->AddComponent<Image>().color = {0, 0, 0, 0.6f};

    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // With the canvas disabled its blocker is no longer hit, and the same tap reaches the button.
    ad.SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, MultiTouchOffFollowsOnlyTheFirstFinger) {
    Calls log;
    Canvas& canvas = MakeCanvas();
    // Left spans x 40 to 440 and Right 640 to 1040, so each finger is over exactly one pad.
    Image& left = MakeImage(canvas.gameObject(), "Left", {400, 400}, {-300, 0});
    left.gameObject().AddComponent<Recorder>(&log);
    Image& right = MakeImage(canvas.gameObject(), "Right", {400, 400}, {300, 0});
    right.gameObject().AddComponent<Recorder>(&log);

    Application::SetMultiTouchEnabled(false);
    Down({240, 960}, 0);
    Down({840, 960}, 1);  // ignored while finger 0 is down
    Up({840, 960}, 1);
    Up({240, 960}, 0);
    EXPECT_EQ(log, (Calls{"Left:down", "Left:up", "Left:click"}));
    // The ignored finger must not stay behind as a tracked pointer.
    EXPECT_EQ(input::InputSystem::Get().pointerCount(), 0);

    log.clear();
    Application::SetMultiTouchEnabled(true);
    // Each finger keeps its own pressed object, so lifting them in the opposite order still gives
    // each pad its own up and click.
    Down({240, 960}, 0);
    Down({840, 960}, 1);
    Up({840, 960}, 1);
    Up({240, 960}, 0);
    // Switched off again before the check, because a static setting does not end with the test's
    // locals.
    Application::SetMultiTouchEnabled(false);
    EXPECT_EQ(log, (Calls{"Left:down", "Right:down", "Right:up", "Right:click", "Left:up", "Left:click"}));
}
