// Fireworks and the geyser of level 1, on the real level and prefabs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ParticleSystem.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/Environment/FX/WaterGeyserFX.h"
#include "game/Game/Environment/FX/WinFX.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Environment::FX::WaterGeyserFX;
using Game::Environment::FX::WinFX;
using Infrastructure::Signals::VictoryLevelSignal;

namespace {

struct LevelOne : CarryScenario {
    LevelOne() : CarryScenario(0) {}

    WinFX& Fireworks() { return *world.activeScene().FindObjectOfType<WinFX>(true); }
    WaterGeyserFX& Geyser() { return *world.activeScene().FindObjectOfType<WaterGeyserFX>(true); }
    int Emitting() {
        int count = 0;
        for (auto& system : Fireworks().particles) count += system && system->isEmitting();
        return count;
    }
    size_t Sparks() {
        size_t count = 0;
        for (auto& system : Fireworks().particles) count += system ? system->particleCount() : 0;
        return count;
    }
};

}  // namespace

// The crate is put into the shipment area: the area signals the victory once, and every
// burst plays once; a second signal plays them again.
TEST(WinFX, PlaysEveryBurstOncePerVictorySignal) {
    LevelOne game;
    ASSERT_EQ(game.Fireworks().particles.size(), 4u);
    int victories = 0;
    auto& bus = game.Scene().Resolve<engine::di::SignalBus>();
    engine::Lifetime listening;
    bus.Subscribe<VictoryLevelSignal>(listening.Token(), [&] { ++victories; });
    EXPECT_EQ(game.Emitting(), 0);

    auto& crate = game.Object("Crate");
    auto& area = *game.world.activeScene().FindObjectOfType<Game::Environment::Areas::ShipmentArea>(true);
    crate.transform().SetPosition(area.transform().position() + Vector3(0.2f, 0.3f, 0.2f));
    CarryScenario::Body(crate).SetVelocity(Vector3(0));
    game.world.StepFrames(3);
    ASSERT_EQ(victories, 1);
    EXPECT_EQ(game.Emitting(), 4);
    game.world.StepSeconds(0.2);
    const size_t sparks = game.Sparks();
    EXPECT_GT(sparks, 100u);
    EXPECT_EQ(game.Emitting(), 0);  // a burst, not a stream
    game.world.StepSeconds(2);
    EXPECT_EQ(game.Sparks(), 0u);

    bus.Fire<VictoryLevelSignal>();
    EXPECT_EQ(game.Emitting(), 4);
    game.world.StepSeconds(0.2);
    EXPECT_EQ(game.Sparks(), sparks);
}

TEST(WaterGeyserFX, SpoutsAtEveryCompletedHoldOnItsObject) {
    LevelOne game;
    auto& hero = game.Hero("Hero");
    engine::ParticleSystem& spout = *game.Geyser().waterFX;
    ASSERT_EQ(game.Geyser().root.Get(), &game.Object("Crate"));
    ASSERT_TRUE(game.WalkIntoHold(hero, Vector2(0, 1)));
    game.world.StepSeconds(0.5);
    EXPECT_FALSE(spout.isPlaying());  // a capture under way is not yet a hold
    game.world.StepSeconds(0.6);
    EXPECT_TRUE(spout.isEmitting());
    game.world.StepSeconds(3);
    EXPECT_FALSE(spout.isEmitting());

    // The dropped crate lands on the hold the hero stands on, which takes it again.
    game.Drop();
    auto holding = [&] { return hero.Capture()->CurrentHold() && hero.Capture()->CurrentHold()->Holding(); };
    ASSERT_FALSE(holding());
    for (int i = 0; i < 180 && !holding(); ++i) game.world.Step();
    ASSERT_TRUE(holding());
    EXPECT_TRUE(spout.isEmitting());
}
