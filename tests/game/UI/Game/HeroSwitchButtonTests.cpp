// The HUD switch button of the real game scene, pressed through pointer events.
#include <gtest/gtest.h>

#include "engine/core/Lifetime.h"
#include "engine/di/SignalBus.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButton.h"
#include "tests/game/Game/Characters/HeroScenario.h"

using herotest::HeroScenario;
using namespace UI::Game::HeroSwitch;

namespace {

// Starts a level of the real game and keeps the switch button and its view at hand. Both are
// looked up once the base has built the scene and stay raw pointers into it, so they are valid
// only while that scene is loaded.
struct SwitchButtonScenario : HeroScenario {
    explicit SwitchButtonScenario(int level) : HeroScenario(level) {
        button = world.activeScene().FindObjectOfType<HeroSwitchButton>();
        view = button->view.Get();
    }
    float Alpha() { return view->group->alpha; }
    bool Interactable() { return view->button->IsInteractable(); }
    void Click() {
        // Aims at the button's screen position. Press and release are queued together with the
        // same pointer id, and the one step that follows handles both as a click.
        const engine::Vector2 at =
            view->button->gameObject().GetComponent<engine::ui::RectTransform>()->screenPosition();
        auto& input = engine::input::InputSystem::Get();
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 1, at));
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerUp, 1, at));
        world.Step();
    }
    HandTutorial& Hand(int part) { return *view->viewParts[static_cast<size_t>(part)]->tutorial; }
    template <class S>
    void Fire() {
        // The signal goes through the bus resolved from the scene; the step lets its effects show
        // before the test reads them.
        Scene().Resolve<engine::di::SignalBus>().Fire<S>();
        world.Step();
    }

    HeroSwitchButton* button = nullptr;
    HeroSwitchButtonView* view = nullptr;
};

}  // namespace

TEST(HeroSwitchButton, WithTwoHeroesItAppearsOnlyAfterTheFirstDragFadingInOverFadeDuration) {
    SwitchButtonScenario game(1);
    game.world.StepSeconds(1);
    EXPECT_EQ(game.Alpha(), 0.0f);
    EXPECT_FALSE(game.Interactable());

    game.Press();  // the first drag starts the level
    // Pressable as soon as the drag starts, while the fade is still running.
    EXPECT_TRUE(game.Interactable());
    game.world.StepSeconds(0.2);
    EXPECT_GT(game.Alpha(), 0.2f);
    EXPECT_LT(game.Alpha(), 0.95f);
    // That makes 0.45 s after the press, by which time the fade must be complete.
    game.world.StepSeconds(0.25);
    EXPECT_EQ(game.Alpha(), 1.0f);
}

TEST(HeroSwitchButton, WithOneHeroItStaysHidden) {
    // Level 0 has a single hero; the same drag that reveals the button in level 1 must leave it
    // hidden here.
    SwitchButtonScenario game(0);
    game.Press();
    game.Release();
    game.world.StepSeconds(1);
    EXPECT_EQ(game.Alpha(), 0.0f);
    EXPECT_FALSE(game.Interactable());
}

TEST(HeroSwitchButton, APressSwitchesAndASecondWithinTheDeactivationIsIgnored) {
    SwitchButtonScenario game(1);
    game.Press();
    game.Release();
    // Lets the fade-in finish, so that a click refused later is down to the deactivation alone.
    game.world.StepSeconds(0.5);
    ASSERT_TRUE(game.Interactable());
    auto& red = game.Hero("HeroRed");
    int switches = 0;
    engine::Lifetime listening;
    game.Switch().OnHeroSwitch.Subscribe(listening.Token(), [&](Game::Characters::HeroRoot*) { ++switches; });

    game.Click();
    EXPECT_EQ(game.Heroes().SelectedHero(), &red);
    game.world.StepSeconds(0.2);
    // 0.2 s after the first press the button is still deactivated, so this click must not reach
    // the switch event.
    game.Click();
    EXPECT_EQ(switches, 1);
    game.world.StepSeconds(0.3);
    game.Click();  // the parts have swapped back: pressable again
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroBlue"));
}

TEST(HeroSwitchButton, TheTutorialShowsOneBouncingHandOnTheActivePartUntilThePress) {
    SwitchButtonScenario game(1);
    game.Press();
    game.Release();
    game.world.StepSeconds(0.5);
    // The first frame swapped the configured looks: the second part is the active one now.
    ASSERT_FALSE(game.view->viewParts[0]->IsActive());
    ASSERT_TRUE(game.view->viewParts[1]->IsActive());

    game.Fire<Infrastructure::Signals::SwitchHeroTutorialSignal>();
    // The repeated signal must not start a second animation on top of the first.
    game.Fire<Infrastructure::Signals::SwitchHeroTutorialSignal>();
    EXPECT_FALSE(game.Hand(0).IsTutorialActive());
    EXPECT_TRUE(game.Hand(1).IsTutorialActive());
    auto& hand = game.Hand(1).view->transform();
    EXPECT_TRUE(hand.gameObject().activeSelf());
    EXPECT_EQ(game.view->viewParts[1]->attentionMark->color.a, 1.0f);
    // One pulse takes 0.8 s: smallest around 0.4, back near full size at 0.8, and 0.2 s later
    // shrinking again.
    game.world.StepSeconds(0.4);
    EXPECT_LT(hand.localScale().x, 0.75f);  // one pulse, not two stacked
    game.world.StepSeconds(0.4);
    EXPECT_GT(hand.localScale().x, 0.95f);
    game.world.StepSeconds(0.2);
    EXPECT_LT(hand.localScale().x, 1.0f);  // and the next one follows

    game.Click();
    EXPECT_FALSE(game.Hand(1).IsTutorialActive());
    EXPECT_FALSE(hand.gameObject().activeSelf());
    // The press ends the tutorial in mid-pulse, so the scale has to be put back to 1.
    EXPECT_EQ(hand.localScale().x, 1.0f);
}

// The button wears the colour of the hero a press passes control to, whatever colours its
// parts were configured with.
TEST(HeroSwitchButton, ShowsTheColourOfTheHeroItSwitchesTo) {
    SwitchButtonScenario game(1);
    const auto shirt = [&](const char* hero) -> engine::MeshRenderer& {
        return *game.Hero(hero)
                    .transform()
                    .Find("Body/Torso")
                    ->gameObject()
                    .GetComponent<engine::MeshRenderer>();
    };
    // Gives the colour of the first active part, or a default colour when none is active.
    const auto shown = [&] {
        for (const auto& part : game.view->viewParts)
            if (part->IsActive()) return part->backgroundPanel->color;
        return engine::Color{};
    };
    const engine::Color green{0.36f, 0.72f, 0.36f, 1};
    shirt("HeroRed").SetMaterialColor(green);  // this level's second hero in green, not red
    game.Press();
    game.Release();
    game.world.StepSeconds(0.5);
    ASSERT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroBlue"));
    // Blue is in control, so the button wears the green given to HeroRed. After the click red is
    // in control and the button wears the colour of blue's shirt.
    EXPECT_EQ(shown(), green);

    game.Click();
    game.world.StepSeconds(0.5);
    ASSERT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroRed"));
    EXPECT_EQ(shown(), shirt("HeroBlue").materialColor());
}
