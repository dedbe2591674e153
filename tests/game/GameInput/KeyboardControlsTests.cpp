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

    game.Press();
    game.Release();
    game.world.StepSeconds(0.5);
    Key(game, true, "tab");
    Key(game, false, "tab");
    EXPECT_EQ(game.Heroes().SelectedHero(), &game.Hero("HeroRed"));
}
