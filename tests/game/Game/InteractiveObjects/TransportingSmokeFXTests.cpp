// Transport dust on an object with two holds, driven through the holds' capture steps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Hold/HoldPoint.h"
#include "game/Game/InteractiveObjects/View/FX/TransportingSmokeFX.h"

using Game::Characters::HeroRoot;
using Game::InteractiveObjects::Hold::HoldManager;
using Game::InteractiveObjects::Hold::HoldPoint;
using Game::InteractiveObjects::View::FX::TransportingSmokeFX;

namespace {

// The framework builds a new fixture for each test, so no holder or running dust carries over from
// one to the next.
struct SmokeTest : ::testing::Test {
    engine::testing::HeadlessWorld world;
    HoldManager* manager = nullptr;
    HoldPoint *front = nullptr, *back = nullptr;
    engine::ParticleSystem *dustLeft = nullptr, *dustRight = nullptr;
    TransportingSmokeFX* smoke = nullptr;
    HeroRoot *ann = nullptr, *bob = nullptr;

    SmokeTest() {
        world.LoadScene("smoke", [&](engine::Scene& scene) {
            auto& object = scene.CreateGameObject("Barrel");
            manager = &object.AddComponent<HoldManager>();
            front = &object.CreateChild("Front").AddComponent<HoldPoint>();
            back = &object.CreateChild("Back").AddComponent<HoldPoint>();
            // The manager is given its holds explicitly; the tests call the holds, and the effect
            // hears of it through the manager.
            manager->holdable = {front, back};
            auto Dust = [&](const char* name) {
                auto& ps = object.CreateChild(name).AddComponent<engine::ParticleSystem>();
                // Without this the dust might start by itself, and the quiet checks could no
                // longer tell whether the effect had started it.
                ps.playOnAwake = false;
                return &ps;
            };
            dustLeft = Dust("DustLeft");
            dustRight = Dust("DustRight");
            smoke = &object.AddComponent<TransportingSmokeFX>();
            smoke->holdManger = manager;
            smoke->smokeFX = {dustLeft, dustRight};
            ann = &scene.CreateGameObject("Ann").AddComponent<HeroRoot>();
            bob = &scene.CreateGameObject("Bob").AddComponent<HeroRoot>();
        });
    }
    // Not the opposite of Quiet: with just one of the two systems emitting, both functions return
    // false. The tests therefore ask for the one they expect, which also catches a half-started
    // effect.
    bool Emitting() const { return dustLeft->isEmitting() && dustRight->isEmitting(); }
    bool Quiet() const { return !dustLeft->isEmitting() && !dustRight->isEmitting(); }
};

}  // namespace

// The effect depends on whether anyone still holds, not on the latest event: with two holders the
// first release must leave the dust running.
TEST_F(SmokeTest, PlaysFromTheFirstCompletedHoldUntilTheLastHolderLetsGo) {
    struct Step {
        const char* name;
        std::function<void()> act;
        bool emitting;
    };
    // The steps build on each other. In the stranger's break, Ann has already let go and breaks
    // the hold that Bob owns, so Bob still counts and the dust goes on.
    const Step steps[] = {
        {"capture under way", [&] { front->StartHold(ann); }, false},
        {"attempt broken", [&] { front->BreakHold(ann); }, false},
        {"first hold complete", [&] { front->StartHold(ann), front->CompleteHold(ann); }, true},
        {"second hold complete", [&] { back->StartHold(bob), back->CompleteHold(bob); }, true},
        {"first holder lets go", [&] { front->BreakHold(ann); }, true},
        {"a stranger's break", [&] { back->BreakHold(ann); }, true},
        {"last holder lets go", [&] { back->BreakHold(bob); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        if (s.emitting) {
            EXPECT_TRUE(Emitting());
        } else {
            EXPECT_TRUE(Quiet());
        }
    }
}

TEST_F(SmokeTest, PuffsInTheAirDriftOutAfterTheStopAndNoSubscriptionOutlivesTheEffect) {
    front->CompleteHold(ann);
    // Gives the systems time to emit, since the drift after the stop needs live particles.
    world.StepSeconds(0.5);
    ASSERT_GT(dustLeft->particleCount(), 0u);
    front->BreakHold(ann);
    EXPECT_TRUE(dustLeft->isPlaying());  // emitting no more, puffs still alive
    // Long enough for the remaining puffs to die; with none alive and no emission, the system
    // stops playing.
    world.StepSeconds(3);
    EXPECT_FALSE(dustLeft->isPlaying());

    engine::Destroy(smoke);
    // The step lets the destruction take effect before the subscriptions are counted. The smoke
    // pointer must not be used from here on.
    world.Step();
    EXPECT_EQ(manager->OnHoldComplete.Count(), 0u);
    EXPECT_EQ(manager->OnHoldEnd.Count(), 0u);
    // A hold completed after the effect is gone must neither reach it nor start the dust.
    front->CompleteHold(ann);
    EXPECT_TRUE(Quiet());
}
