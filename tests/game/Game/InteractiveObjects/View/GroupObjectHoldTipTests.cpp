// The sign over the log of level 5 that asks for a second hero: on the real prefab, driven
// through the joystick, the switch button and the drop button.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Game/InteractiveObjects/UI/GroupObjectHoldTip.h"
#include "tests/game/Game/InteractiveObjects/HeavyScenario.h"

using engine::Vector2;
using engine::Vector3;
using Game::InteractiveObjects::UI::GroupObjectHoldTip;
using heavytest::LogLevel;

namespace {

constexpr Vector2 kUp{0, 1};
constexpr Vector2 kDown{0, -1};

// The result is dereferenced unchecked, so the log must carry a tip on itself or below it.
GroupObjectHoldTip& TipOf(LogLevel& game) {
    return *game.log.gameObject().GetComponentInChildren<GroupObjectHoldTip>(true);
}

// The selected hero lets go and walks off, before the hold it stands in takes it again.
void LetGoAndLeave(LogLevel& game) {
    // The drop goes to the selected hero, so the caller has to switch to the right one beforehand.
    game.Drop();
    game.world.Step();
    game.Push(kDown * 400.0f);
    game.world.StepSeconds(0.4);
    game.Release();
    game.world.StepSeconds(0.3);
}

}  // namespace

// The sign needs at least one holder but fewer than the log requires: hidden at 0, shown at 1,
// hidden again at 2. A capture still under way does not count as a holder.
TEST(GroupObjectHoldTip, ShowsWhileSomeButTooFewHeroesHoldTheLogAndFacesTheCamera) {
    LogLevel game;
    GroupObjectHoldTip& tip = TipOf(game);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    // One continuous run, where each step relies on the selection and the holders left by the one
    // before.
    const Step steps[] = {
        {"nobody near", [] {}, false},
        {"blue's capture under way", [&] { ASSERT_TRUE(game.WalkIntoHold(game.blue, kUp)); }, false},
        {"blue completes its hold", [&] { game.world.StepSeconds(1.5); }, true},
        {"the switch selects red",
         [&] {
             game.ClickSwitch();
             game.world.StepSeconds(1);
             ASSERT_EQ(game.Heroes().SelectedHero(), &game.red);
         },
         true},
        {"red's capture under way",
         [&] {
             // Red is first brought in line with its own place at the log, so that walking up
             // meets a free hold and not blue's.
             ASSERT_TRUE(game.WalkTo(game.red, Vector3(0.7f, 0, -3.0f)));
             ASSERT_TRUE(game.WalkIntoHold(game.red, kUp));
         },
         true},
        {"red completes its hold: enough", [&] { game.world.StepSeconds(1.5); }, false},
        {"red lets go: blue alone again", [&] { LetGoAndLeave(game); }, true},
        {"blue lets go: nobody holds",
         [&] {
             // Red is still selected after its own release, so the switch is needed before blue
             // can let go.
             game.ClickSwitch();
             game.world.StepSeconds(1);
             ASSERT_EQ(game.Heroes().SelectedHero(), &game.blue);
             LetGoAndLeave(game);
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // A failed ASSERT inside a step leaves only that lambda, so the loop must stop here or
        // later steps would run from a wrong state.
        if (testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(tip.IsShown(), step.shown);
        const engine::Quaternion camera = game.MainCamera().transform().rotation();
        const engine::Quaternion facing = tip.canvas->transform().rotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 0.9999 allows about 1.6 degrees, and it is checked while the sign is hidden too.
        EXPECT_GT(std::abs(glm::dot(camera, facing)), 0.9999f) << "turned as the camera, not as the log";
    }
}
