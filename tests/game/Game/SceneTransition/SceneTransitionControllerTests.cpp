// The scene transition on the real game: a reload of the game scene ends with the cover
// faded out and put away.
#include <gtest/gtest.h>

#include "game/Game/SceneTransition/SceneTransitionController.h"
#include "tests/game/FlowTestWorld.h"

TEST(SceneTransitionController, TransitionEndsAfterTheSwitchWithItsCoverOff) {
    flowtest::FlowWorld flow;
    flow.Boot();
    auto& transition = flow.app().Resolve<Game::SceneTransition::SceneTransitionController>();
    engine::Scene* before = &flow.scene();

    transition.LoadScene("Game");
    EXPECT_TRUE(transition.IsRunning());
    flow.StepUntilGameScene(before);
    flow.world.StepSeconds(0.3);
    EXPECT_FALSE(transition.IsRunning());
    ASSERT_NE(transition.background.Get(), nullptr);
    EXPECT_FALSE(transition.background->enabled());
    EXPECT_FLOAT_EQ(transition.background->color.a, 0);
}
