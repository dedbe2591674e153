// The onboarding of the real game scene on real levels, played through the real joystick.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/UI/Game/Onboarding/OnboardingPanel.h"
#include "tests/game/Game/Characters/HeroScenario.h"

using herotest::HeroScenario;
using UI::Game::Onboarding::OnboardingPanel;

namespace {

struct Onboarding : HeroScenario {
    explicit Onboarding(const std::string& level) : HeroScenario(level) {
        panel = world.activeScene().FindObjectOfType<OnboardingPanel>();
        // An ASSERT cannot be used in a constructor, as it returns a value-less return; the
        // exception fails the test before a null panel is used.
        if (!panel) throw std::runtime_error("no onboarding panel in the game scene");
    }
    bool HandShown() { return panel->hand->gameObject().activeInHierarchy(); }
    // Being active is not enough, because the line goes away by its alpha: below one half it
    // counts as hidden.
    bool GoalShown() {
        return panel->goalLine->gameObject().activeInHierarchy() && panel->goalLine->alpha > 0.5f;
    }
    float Cue() { return panel->dragCue->alpha; }
    // The marks shown, one per necessary object that is not delivered.
    int Marks() {
        // rfind from position 0 can match only at the start, so it tests for a prefix:
        // "NecessaryMark 2" counts, "OldNecessaryMark" does not. A root has no parent, so
        // activeSelf alone tells whether it is active.
        int shown = 0;
        for (const auto& root : world.activeScene().rootObjects())
            if (root->name().rfind("NecessaryMark", 0) == 0 && root->activeSelf()) ++shown;
        return shown;
    }
    // A delivered object stays in this count, which is why the delivery check below expects one
    // mark fewer than it.
    int Necessary() {
        return Scene().Resolve<Game::InteractiveObjects::Services::NecessaryLevelObjects>().Count();
    }

    OnboardingPanel* panel = nullptr;
};

// Screen pixels at 540 x 960: high above the joystick's lower part.
constexpr engine::Vector2 kAboveTheJoystick{270, 800};

}  // namespace

TEST(Onboarding, TheFirstTwoLevelsShowTheDragTheGoalAndTheNeededObjectsFromTheStart) {
    for (const char* level : {"Level_1", "Level_7"}) {
        SCOPED_TRACE(level);
        Onboarding game(level);
        // Without this, a level with no needed objects would pass the next check with 0 marks for
        // 0 objects.
        ASSERT_GT(game.Necessary(), 0);
        EXPECT_EQ(game.Marks(), game.Necessary()) << "every needed object is marked before any drag";
        EXPECT_TRUE(game.GoalShown());
        EXPECT_TRUE(game.HandShown());
        // A copy, not a reference, so it keeps the first position while the hand moves on.
        const engine::Vector2 start = game.panel->hand->anchoredPosition;
        game.world.StepSeconds(0.8);
        EXPECT_GT(game.panel->hand->anchoredPosition.y, start.y + 50) << "the hand drags up";

        game.Push({0, 120});
        game.Release();
        EXPECT_FALSE(game.HandShown()) << "gone at the first drag";
        game.world.StepSeconds(2);
        EXPECT_TRUE(game.GoalShown()) << "the goal stays a while";
        // With the 2 s above, this ends 2 s past the line's own time, which leaves room for its
        // fade.
        game.world.StepSeconds(game.panel->goalLineSeconds);
        EXPECT_FALSE(game.GoalShown());
        EXPECT_EQ(game.Marks(), game.Necessary()) << "nothing delivered yet";

        // Put down in the shipment area, an object is no longer marked.
        auto* area = game.world.activeScene().FindObjectOfType<Game::Environment::Areas::ShipmentArea>();
        ASSERT_NE(area, nullptr);
        Game::InteractiveObjects::InteractiveObjectRoot* object =
            game.Scene().Resolve<Game::InteractiveObjects::Services::NecessaryLevelObjects>().Items().front();
        // Put down directly rather than carried: 0.3 from the area's origin on each axis, with its
        // velocity cleared so that it does not drift out before the marks are counted.
        object->transform().SetPosition(area->transform().position() + engine::Vector3(0.3f, 0.3f, 0.3f));
        object->gameObject().GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vector3(0));
        game.world.StepFrames(3);
        EXPECT_EQ(game.Marks(), game.Necessary() - 1);
    }
}

TEST(Onboarding, LaterLevelsTeachNothingButAPressAboveTheJoystickStillShowsWhereToDrag) {
    Onboarding game("Level_8");
    EXPECT_FALSE(game.HandShown());
    EXPECT_FALSE(game.GoalShown());
    EXPECT_EQ(game.Marks(), 0);

    game.Press(HeroScenario::kPress);  // on the joystick: no cue
    game.Release();
    game.world.StepSeconds(0.3);
    // The next test finds the cue at full alpha after the same 0.3 s, so 0 here means that it was
    // not shown, not that it is late.
    EXPECT_EQ(game.Cue(), 0.0f);
}

TEST(Onboarding, APressOutsideTheJoystickBeforeTheFirstDragShowsTheCueForAMoment) {
    Onboarding game("Level_8");
    // Press and release with no move between them, so this is no drag and the first drag is still
    // to come.
    game.Press(kAboveTheJoystick);
    game.Release();
    game.world.StepSeconds(0.3);
    EXPECT_EQ(game.Cue(), 1.0f);
    // Together with the 0.3 s above, this checks half a second after the cue's own time, when its
    // alpha must be exactly 0 again.
    game.world.StepSeconds(game.panel->dragCueSeconds + 0.2);
    EXPECT_EQ(game.Cue(), 0.0f);
}
