#pragma once
// The real game scene on the heavy-crate and log levels, driven through the joystick and
// the HUD switch button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/Game/CameraLogic/CameraScale.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

namespace heavytest {

using engine::Vector2;
using engine::Vector3;

constexpr int kHeavyCrateLevel = 3;  // Level_4
constexpr int kLogLevel = 4;         // Level_5

struct HeavyScenario : carrytest::CarryScenario {
    using CarryScenario::Body;
    using CarryScenario::CarryScenario;
    using HeroScenario::Body;

    // Steers the selected hero towards a ground point until it is within near metres, at
    // most seconds long; true when it got there.
    bool WalkTo(Game::Characters::HeroRoot& hero, Vector3 to, float near = 0.08f, double seconds = 6) {
        Press();
        bool arrived = false;
        for (int i = 0; i < static_cast<int>(seconds * 60) && !arrived; ++i) {
            const Vector3 at = hero.transform().position();
            const Vector2 d(to.x - at.x, to.z - at.z);
            const float length = glm::length(d);
            arrived = length < near;
            if (!arrived) Steer(d / length * (length < 0.5f ? 120.0f : 400.0f), 1.0 / 60);
        }
        Release();
        world.StepSeconds(0.2);
        return arrived;
    }

    // A click on the HUD switch button, as a second finger would make it.
    void ClickSwitch() {
        PressSwitchButton();
        world.Step();
    }

    float CameraScale() {
        return MainCamera().gameObject().GetComponent<Game::CameraLogic::CameraScale>()->CurrentScale();
    }

    // Takes a hold by walking up the joystick direction into it and waiting out the delay
    // and the glide.
    bool Take(Game::Characters::HeroRoot& hero, Vector2 direction = {0, 1}) {
        if (!WalkIntoHold(hero, direction)) return false;
        world.StepSeconds(1.5);
        return hero.Capture()->CurrentHold() && hero.Capture()->CurrentHold()->Owner() == &hero;
    }
};

// Level 5: blue takes the log's south-west hold; the switch brings red to the south-east one.
struct LogLevel : HeavyScenario {
    LogLevel() : HeavyScenario(kLogLevel), blue(Hero("HeroBlue")), red(Hero("HeroRed")), log(Object("Log")) {}
    void BlueTakes() { ASSERT_TRUE(Take(blue)); }
    void RedJoins() {
        ClickSwitch();
        world.StepSeconds(1);  // the camera glide keeps the joystick off
        ASSERT_EQ(Heroes().SelectedHero(), &red);
        ASSERT_TRUE(WalkTo(red, Vector3(0.7f, 0, -3.0f)));
        ASSERT_TRUE(Take(red));
    }
    Game::Characters::HeroRoot& blue;
    Game::Characters::HeroRoot& red;
    Game::InteractiveObjects::InteractiveObjectRoot& log;
};

// Follows the fastest body and the worst distance of dragged heroes from their places.
struct DragWatch {
    float fastest = 0;
    float worstDrift = 0;
    void Sample(const std::vector<engine::Rigidbody*>& bodies) {
        for (const engine::Rigidbody* body : bodies)
            fastest = std::max(fastest, glm::length(body->velocity()));
    }
    void Drift(const Vector3& hero, const Vector3& place) {
        worstDrift = std::max(worstDrift, glm::length(Vector2(hero.x - place.x, hero.z - place.z)));
    }
};

}  // namespace heavytest
