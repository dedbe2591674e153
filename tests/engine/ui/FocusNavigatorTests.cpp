// The focus model on a small window built in code: which buttons it finds, their order,
// moves by direction, presses, and the ring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;
using engine::input::InputEvent;
using Dir = FocusNavigator::Direction;

namespace {

// Adds a window at sort value 20 to the UI world. Its buttons are created in the exact reverse of
// reading order, so plain child order cannot pass the order test.
class FocusTest : public engine::ui::testing::UiTest {
protected:
    // A window: a full-screen shade and a grid of buttons, laid out like a menu:
    //        Top
    //   Left     Right
    //       Bottom
    FocusTest() {
        window = &MakeCanvas("Window", 20);
        // No button touches the centre, as Left ends at x -100 and Right begins at 100. The
        // stretched shade is what covers the middle.
        auto& shade = MakeImage(window->gameObject(), "Shade", {0, 0});
        shade.color = {0, 0, 0, 0.5f};
        RectTransformOf(shade.gameObject()).Stretch();
        for (auto [name, at] : std::vector<std::pair<std::string, Vector2>>{
                 {"Bottom", {0, -300}}, {"Right", {250, 0}}, {"Left", {-250, 0}}, {"Top", {0, 300}}}) {
            auto& image = MakeImage(window->gameObject(), name, {300, 120}, at);
            auto& button = image.gameObject().AddComponent<Button>();
            // The init capture copies the name, because the loop's own copy is gone long before a
            // click.
            button.onClick.Subscribe(listening.Token(), [this, n = name] { clicks.push_back(n); });
        }
    }
    // Looks at direct children only and expects the name of a button: Shade is a child too, but
    // has no Button to dereference.
    Button& Named(const std::string& name) {
        for (auto& child : window->gameObject().children())
            if (child->name() == name) return *child->GetComponent<Button>();
        throw std::runtime_error("no button " + name);
    }
    std::vector<std::string> Names(const std::vector<Button*>& buttons) {
        std::vector<std::string> names;
        for (Button* b : buttons) names.push_back(b->gameObject().name());
        return names;
    }
    std::string FocusedName() {
        Button* b = FocusNavigator::Get().Focused();
        return b ? b->gameObject().name() : "";
    }

    Canvas* window = nullptr;
    std::vector<std::string> clicks;
    // Declared after clicks and so destroyed first, which ends the subscriptions before the vector
    // they write to.
    engine::Lifetime listening;
};

}  // namespace

TEST_F(FocusTest, FindsTheWindowsButtonsInReadingOrderAndStartsOnTheFirst) {
    world.Step();
    auto& focus = FocusNavigator::Get();
    // Rows go by height, then x decides: Left and Right share y 0 and are split by -250 against
    // 250.
    EXPECT_EQ(Names(focus.WindowButtons()), (std::vector<std::string>{"Top", "Left", "Right", "Bottom"}));
    EXPECT_EQ(FocusedName(), "Top");

    // A button that cannot be clicked takes no focus: not interactable, or covered.
    Named("Top").interactable = false;
    // The cover spans x -450 to -50 and y -100 to 100. That hides all of Left but stops short of
    // Right and of the screen's centre.
    auto& cover = MakeImage(MakeCanvas("Popup", 30).gameObject(), "Cover", {400, 200}, {-250, 0});
    cover.color = {1, 1, 1, 1};
    world.Step();
    EXPECT_EQ(Names(focus.WindowButtons()), (std::vector<std::string>{"Right", "Bottom"}));
    EXPECT_EQ(FocusedName(), "Right");
}

TEST_F(FocusTest, MovesToTheNearestButtonInADirectionAndStaysAtTheEdge) {
    world.Step();
    struct Case {
        const char* from;
        Dir direction;
        const char* to;
    };
    // From Top, Left and Right are about 390 away (250 across, 300 down) and Bottom is 600, yet
    // Bottom wins for lying straight below. A row with equal names expects no move.
    const Case cases[] = {
        {"Top", Dir::Down, "Bottom"},  // straight ahead beats nearer but sideways
        {"Left", Dir::Right, "Right"},   {"Right", Dir::Down, "Bottom"}, {"Bottom", Dir::Left, "Left"},
        {"Left", Dir::Up, "Top"},        {"Top", Dir::Up, "Top"},        {"Left", Dir::Left, "Left"},
        {"Bottom", Dir::Down, "Bottom"},
    };
    auto& focus = FocusNavigator::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        focus.SetFocused(Named(c.from));
        // Move reports whether the focus changed. The std::string makes this compare text and not
        // pointers.
        EXPECT_EQ(focus.Move(c.direction), std::string(c.from) != c.to);
        EXPECT_EQ(FocusedName(), c.to);
    }
}

TEST_F(FocusTest, TheDPadMovesAPressesOnceAndTheRingShowsOnlyAfterKeysOrPad) {
    world.Step();
    auto& input = input::InputSystem::Get();
    // Counts quads in the ring colour, so one drawn ring counts as 4, one for each bar.
    auto countRings = [&] {
        UiDrawList list = Draw();
        int rings = 0;
        for (const UiQuad& q : list.quads) rings += q.color == FocusNavigator::Get().ringColor;
        return rings;
    };
    EXPECT_EQ(countRings(), 0) << "no ring before any key or pad input";

    // Each press gets its own step, taking the focus from Top to Bottom and then to Left.
    input.Queue(InputEvent::PadButton(true, 0, "dpdown"));
    world.Step();
    input.Queue(InputEvent::PadButton(true, 0, "dpleft"));
    world.Step();
    EXPECT_EQ(FocusedName(), "Left");
    EXPECT_EQ(countRings(), 4) << "a frame of four bars round a wide button";

    input.Queue(InputEvent::PadButton(true, 0, "a"));
    world.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    EXPECT_FALSE(input.GetPadButtonDown("a")) << "the window took the press";

    // Both keys arrive in one step and are handled in queue order: the focus reaches Right before
    // return presses it.
    input.Queue(InputEvent::Key(true, "right"));
    input.Queue(InputEvent::Key(true, "return"));
    world.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));

    Tap({10, 10});  // a touch hides the ring, the focus stays
    EXPECT_EQ(countRings(), 0);
    EXPECT_EQ(FocusedName(), "Right");
}

TEST_F(FocusTest, ACanvasThatLeavesTheMiddleFreeIsNoWindow) {
    // A HUD: buttons in the corners, nothing across the middle.
    window->SetEnabled(false);
    auto& hud = MakeCanvas("Hud", 10);
    // The button spans x -475 to -325 and y 725 to 875 from the centre, so this canvas has a
    // button but nothing across the middle.
    MakeImage(hud.gameObject(), "Pause", {150, 150}, {-400, 800}).gameObject().AddComponent<Button>();
    world.Step();
    EXPECT_TRUE(FocusNavigator::Get().WindowButtons().empty());
    EXPECT_FALSE(FocusNavigator::Get().Move(Dir::Down));
    EXPECT_FALSE(FocusNavigator::Get().PressFocused());
}
