/*
 * Drives a particle system by hand and checks the particles it leaves behind. The fixture puts one
 * system in a headless scene with playOnAwake turned off, so time passes for it through Simulate
 * and particles come from Play or a direct Emit. The last test lets the world's frames drive a
 * second system instead.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {
struct ParticleFixture : ::testing::Test {
    HeadlessWorld world;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        world.LoadScene("p", [&](Scene& s) {
            ps = &s.CreateGameObject("fx").AddComponent<ParticleSystem>();
            ps->playOnAwake = false;
            ps->rateOverTime = 10;
            ps->startLifetime = 0.5f;
            ps->duration = 1;
        });
    }
};
}  // namespace

TEST_F(ParticleFixture, RateAndBurstsEmitOnTheCycleAndStopLetsParticlesFinish) {
    ps->bursts.push_back({0.5f, 7});
    ps->Play();
    ps->Simulate(0.25f);
    // 10 x 0.25 is 2.5, so two are born and the half carries over: at 0.5 s the total due is 5,
    // which makes 3 more.
    EXPECT_EQ(ps->particleCount(), 2u);  // 10 per second
    ps->Simulate(0.25f);                 // reaches the burst at 0.5 s
    EXPECT_EQ(ps->particleCount(), 2u + 3u + 7u);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // alive particles still show
    EXPECT_FALSE(ps->isEmitting());
    // Longer than the 0.5 s lifetime, so even a particle born at the last instant is gone.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, OneShotSystemEndsAfterItsDurationAndLoopRestartsBursts) {
    ps->rateOverTime = 0;
    ps->bursts.push_back({0, 5});
    ps->loop = false;
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 5u);
    ps->Simulate(1.0f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0u);

    ps->loop = true;
    // Outlives the whole 2.5 s run, so the count is the sum of the bursts: 3 x 5 = 15.
    ps->startLifetime = 10;
    ps->Play();
    for (int i = 0; i < 25; ++i) ps->Simulate(0.1f);  // 2.5 cycles: bursts at 0, 1 and 2 s
    EXPECT_EQ(ps->particleCount(), 15u);
}

TEST_F(ParticleFixture, GravityColourAndSizeOverLifetime) {
    ps->startSpeed = 0;
    ps->startSpeedRandom = 0;
    ps->startSizeRandom = 0;
    ps->startSize = 2;
    ps->sizeOverLifetimeEnd = 0;
    ps->gravityModifier = 1;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    ps->startLifetime = 1;
    ps->Emit(1);
    ps->Simulate(0.5f);
    const Particle& p = ps->particles()[0];
    EXPECT_LT(p.velocity.y, -4.8f);
    EXPECT_FLOAT_EQ(ps->SizeAt(p), 1.0f);
    Color c = ps->ColorAt(p);
    // The end colour is a factor that fades in from white: green is 0.5 x 1 = 0.5, where a plain
    // blend towards 1 would give 0.75.
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(ParticleFixture, LocalSpaceParticlesFollowTheEmitterWorldSpaceOnesStay) {
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->startLifetime = 5;
    ps->Emit(1);
    ps->simulationSpace = ParticleSimulationSpace::Local;
    ps->Emit(1);
    ps->transform().SetPosition({5, 0, 0});
    // The first was born in world space at the origin; the second moves with the emitter.
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[1]).x, 5.0f, 1e-5f);
    // WorldPosition depends on the current space setting, so it is switched back before asking
    // about the world-space particle.
    ps->simulationSpace = ParticleSimulationSpace::World;
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).x, 0.0f, 1e-5f);
}

TEST_F(ParticleFixture, ConeEmitsUpwardsWithinItsAngleAndMaxParticlesCaps) {
    ps->shapeAngle = 20;
    ps->maxParticles = 50;
    ps->Emit(200);
    ASSERT_EQ(ps->particleCount(), 50u);
    for (const auto& p : ps->particles()) {
        Vector3 d = glm::normalize(p.velocity);
        // Directions within 20 degrees of straight up have a y of at least cos 20, about 0.94.
        EXPECT_GE(d.y, std::cos(20 * math::Deg2Rad) - 1e-4f);
    }
}

TEST_F(ParticleFixture, PlayOnAwakeSimulatesOnTheGameClock) {
    auto& auto_ = world.activeScene().CreateGameObject("auto").AddComponent<ParticleSystem>();
    auto_.rateOverTime = 60;
    world.StepFrames(30);
    EXPECT_TRUE(auto_.isPlaying());
    // 60 per second over 30 frames of 1/60 s.
    EXPECT_NEAR(static_cast<float>(auto_.particleCount()), 30.0f, 1.0f);
}
