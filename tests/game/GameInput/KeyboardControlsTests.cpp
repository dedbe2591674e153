// Desktop keys on the real game scene: they drive the joystick and the switch button (the
// HUD buttons' keys are in tests/game/UI/Game/HudButtonsTests.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/di/SignalBus.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "tests/game/Game/Characters/HeroScenario.h"

using herotest::HeroScenario;

namespace {

// Queues single key events, steps one frame for each, and checks what the joystick and the switch
// button make of them. A key counts as held from its down event until its up event, so the tests
// step the world in between to let the hero gain speed.
void Key(HeroScenario& game, bool down, const std::string& name) {
    engine::input::InputSystem::Get().Queue(engine::input::InputEvent::Key(down, name));
    game.world.Step();
}

}  // namespace

TEST(KeyboardControls, ArrowsAndWasdDragTheJoystickWithTheSameNotifications) {
    for (const std::string key : {"right", "d"}) {
        SCOPED_TRACE(key);
        HeroScenario game(0);
        std::vector<std::string> events;
        engine::Lifetime listening;  // the joystick lets go when the scene goes
        game.Joystick().OnDown.Subscribe(listening.Token(), [&] { events.push_back("down"); });
        game.Joystick().OnDrag.Subscribe(listening.Token(), [&] { events.push_back("drag"); });
        game.Joystick().OnUp.Subscribe(listening.Token(), [&] { events.push_back("up"); });

        Key(game, true, key);
        game.world.StepFrames(3);
        EXPECT_NEAR(game.Joystick().Direction2D().x, 1.0f, 1e-4f);
        game.world.StepSeconds(0.5);
        EXPECT_GT(game.Body(game.Hero("Hero")).velocity().x, 4.0f);
        Key(game, false, key);
        game.world.StepFrames(2);
        EXPECT_EQ(game.Joystick().Direction2D(), engine::Vector2(0, 0));
        EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    }
}

TEST(KeyboardControls, TabPressesTheSwitchButtonOnceItIsShown) {
    HeroScenario game(1);
    Key(game, true, "tab");
    Key(game, false, "tab");
    EXPECT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroBlue"));  // hidden before the start

    // A touch starts the level and brings the switch button up; the half second lets it appear
    // before tab is tried again.
    game.Press();
    game.Release();
    game.world.StepSeconds(0.5);
    Key(game, true, "tab");
    Key(game, false, "tab");
    EXPECT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroRed"));
}

// A key reaches the hero's movement in the frame a finger's push would: both feed the
// joystick when the frame's input arrives, before its physics steps.
TEST(KeyboardControls, AKeyAndATouchMoveTheHeroInTheSameFrame) {
    struct Way {
        const char* name;
        std::vector<engine::input::InputEvent> events;  // all in one frame
    };
    const std::vector<Way> ways = {
        {"touch",
         {engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 0,
                                             HeroScenario::kPress),
          engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerMove, 0,
                                             HeroScenario::kPress + engine::Vector2(200, 0))}},
        {"key", {engine::input::InputEvent::Key(true, "right")}},
    };
    std::vector<int> frames;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        HeroScenario game(0);
        auto& probe = game.Hero("Hero").gameObject().AddComponent<herotest::VelocityProbe>();
        for (const auto& e : way.events) engine::input::InputSystem::Get().Queue(e);
        int frame = 0;
        while (probe.velocity.x <= 0.1f && frame < 30) {
            game.world.Step();
            ++frame;
        }
        ASSERT_LT(frame, 30) << "the hero never moved";
        frames.push_back(frame);
    }
    EXPECT_EQ(frames[1], frames[0]) << "touch moves the hero after " << frames[0] << " frame(s), a key after "
                                    << frames[1];
}
