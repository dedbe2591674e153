/*
 * Drives a floating joystick with simulated fingers and checks the direction it reports, where its
 * handle sits and which events it sends. The fixture builds the joystick in code and logs press,
 * drag and release into one list, so tests can check their order as well as their number. Down,
 * Move and Up play the finger, and directions are the finger's offset from the press point divided
 * by the background's radius. The last test leaves the fixture aside and runs the same kind of
 * touches on the input canvas loaded from resources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Joystick.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {

// A floating joystick over the lower half of a 1080 x 1920 screen, background radius 150.
class JoystickTest : public UiTest {
protected:
    // Builds the tree from the outside in: canvas, touch area, background, handle. The references
    // are set and the events subscribed before the first step, so no test starts with a
    // half-connected joystick.
    void SetUp() override {
        Canvas& canvas = MakeCanvas("Input");
        RectTransform& area = MakeElement(canvas.gameObject(), "Area", {0, 0});
        // With a size of zero the anchors alone set the rectangle: the full width and y 0 to 960
        // on screen.
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 0.5f};
        area.gameObject().AddComponent<TouchArea>();
        // The width of 300 gives the radius of 150 that the expected numbers in the tests are
        // worked out from.
        RectTransform& bg = MakeElement(area.gameObject(), "Background", {300, 300});
        bg.gameObject().AddComponent<Image>().sprite = Sprite::Shape(UiShape::Circle);
        RectTransform& knob = MakeElement(bg.gameObject(), "Handle", {120, 120});
        knob.gameObject().AddComponent<Image>().sprite = Sprite::Shape(UiShape::Circle);
        joystick = &area.gameObject().AddComponent<Joystick>();
        joystick->background = Ref<RectTransform>(&bg);
        joystick->handle = Ref<RectTransform>(&knob);
        background = &bg;
        handle = &knob;
        joystick->OnPressed.Subscribe(listening.Token(), [this] { events.push_back("press"); });
        joystick->OnDragged.Subscribe(listening.Token(), [this] { events.push_back("drag"); });
        joystick->OnReleased.Subscribe(listening.Token(), [this] { events.push_back("release"); });
        world.Step();
    }
    // Compares with a small tolerance, because dividing by the radius and clamping round in float.
    static void ExpectDirection(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    // These point at objects that belong to the world and are filled in by SetUp.
    Joystick* joystick = nullptr;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    std::vector<std::string> events;
    engine::Lifetime listening;  // ends before the world tears the joystick down
};

}  // namespace

TEST_F(JoystickTest, AppearsUnderTheFingerAndPointsWhereItIsPushed) {
    EXPECT_FALSE(background->gameObject().activeSelf());
    Down({300, 400});
    EXPECT_TRUE(background->gameObject().activeSelf());
    EXPECT_NEAR(background->screenPosition().x, 300, 1e-3f);
    EXPECT_NEAR(background->screenPosition().y, 400, 1e-3f);
    ExpectDirection(joystick->Direction(), {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "drag"}));  // the press is the first drag

    struct Push {
        Vector2 finger;
        Vector2 direction;
    };
    // Offsets from the press at (300, 400) over the radius: 75 / 150 is 0.5, and 600 / 150 is 4,
    // cut to 1. The last one, (-90, -120), is exactly 150 long and so reaches full length without
    // a cut.
    const Push pushes[] = {
        {{375, 400}, {0.5f, 0}},  // half way right
        {{300, 1000}, {0, 1}},    // far up: clamped to length 1
        {{300 - 90, 400 - 120}, {-0.6f, -0.8f}},
    };
    for (const Push& p : pushes) {
        Move(p.finger);
        ExpectDirection(joystick->Direction(), p.direction);
        // The handle shows the direction over the background's radius.
        EXPECT_NEAR(handle->anchoredPosition.x, p.direction.x * 150, 1e-2f);
        EXPECT_NEAR(handle->anchoredPosition.y, p.direction.y * 150, 1e-2f);
    }
    // Two events from the press and one drag for each of the three moves.
    EXPECT_EQ(events.size(), 2u + 3u);

    // Lifts where the last push ended, so the zero direction comes from the release and not from
    // the finger's place.
    Up({210, 280});
    ExpectDirection(joystick->Direction(), {0, 0});
    EXPECT_EQ(handle->anchoredPosition, (Vector2{0, 0}));
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_EQ(events.back(), "release");
}

// The dead zone cuts small pushes to zero but does not rescale larger ones: 60 / 150 still reads
// 0.4. The handle range scales the picture alone, here to 0.4 * 150 * 0.5 = 30 pixels down.
TEST_F(JoystickTest, DeadZoneReadsZeroAndHandleRangeOnlyMovesTheHandle) {
    joystick->deadZone = 0.2f;
    joystick->handleRange = 0.5f;
    Down({500, 500});
    Move({525, 500});  // 1/6 of the radius
    ExpectDirection(joystick->Direction(), {0, 0});
    Move({500, 440});  // 0.4 down
    ExpectDirection(joystick->Direction(), {0, -0.4f});
    EXPECT_NEAR(handle->anchoredPosition.y, -0.4f * 150 * 0.5f, 1e-2f);
}

TEST_F(JoystickTest, ReleaseWithoutPointerZeroesAndIgnoresTheRestOfThatDrag) {
    Down({500, 500});
    Move({650, 500});
    ExpectDirection(joystick->Direction(), {1, 0});
    // Drops the press and drag entries, so that the list shows just what Release and the rest of
    // the touch send.
    events.clear();
    joystick->Release();
    EXPECT_EQ(events, (std::vector<std::string>{"release"}));
    ExpectDirection(joystick->Direction(), {0, 0});
    Move({500, 650});  // same finger, still down
    ExpectDirection(joystick->Direction(), {0, 0});
    // Lifting the finger adds no second release, since Release already sent the one for this
    // press.
    Up({500, 650});
    EXPECT_EQ(events, (std::vector<std::string>{"release"}));
    Down({500, 500});  // a new touch works again
    Move({500, 650});
    ExpectDirection(joystick->Direction(), {0, 1});
}

TEST_F(JoystickTest, DisabledJoystickTakesNoTouches) {
    joystick->SetEnabled(false);
    Down({500, 500});
    Move({650, 500});
    ExpectDirection(joystick->Direction(), {0, 0});
    EXPECT_TRUE(events.empty());
    // The finger is lifted while the joystick is still off, so the next Down is a new touch and
    // not the rest of an ignored one.
    Up({650, 500});
    joystick->SetEnabled(true);
    Down({500, 500});
    Move({650, 500});
    ExpectDirection(joystick->Direction(), {1, 0});
}

TEST_F(JoystickTest, TouchesOutsideTheAreaDoNothing) {
    // The area ends at y 960, well below this touch.
    Down({500, 1500});  // upper half
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(joystick->isPressed());
}

// The shipped input canvas, instantiated from its resource and pressed like a player would.
TEST_F(UiTest, InputCanvasPrefabGivesAWorkingJoystick) {
    GameObject* prefab = Resources::Load("prefabs/ui/InputCanvas");
    // Asserts rather than expects, because the lines below dereference the pointer.
    ASSERT_NE(prefab, nullptr);
    GameObject& canvas = Instantiate(*prefab);
    auto* joystick = canvas.GetComponentInChildren<Joystick>();
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(joystick->background);
    EXPECT_EQ(joystick->handle->gameObject().name(), "Handle");
    EXPECT_FLOAT_EQ(joystick->deadZone, 0.1f);
    world.Step();

    // The press point becomes the centre, so the moves below are offsets from (540, 500).
    Down({540, 500});
    Move({540, 500 + 320});  // a full radius up and more
    EXPECT_NEAR(joystick->Direction().x, 0, 1e-4f);
    EXPECT_NEAR(joystick->Direction().y, 1, 1e-4f);
    // About 11 pixels from the press point, which has to be under a tenth of the radius to read as
    // zero.
    Move({550, 505});  // inside the dead zone
    EXPECT_EQ(joystick->Direction(), (Vector2{0, 0}));
    Up({550, 505});
    EXPECT_FALSE(joystick->isPressed());
    Down({540, 1500});  // above the area
    EXPECT_FALSE(joystick->isPressed());
}
