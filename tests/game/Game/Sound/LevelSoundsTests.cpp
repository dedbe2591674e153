// The sounds of taking, dropping and delivering on the real first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifetime.h"
#include "game/Game/Sound/LevelSounds.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::audio::AudioSystem;
using Game::Sound::LevelSounds;
using Lines = std::vector<std::string>;

namespace {

constexpr engine::Vector2 kUp{0, 1};

// A carry level that logs each sound the audio system reports as played, by name and in order. The
// base class builds the scene first, so the subscription starts with the level already in place.
struct Level : CarryScenario {
    Level() : CarryScenario(0) {
        AudioSystem::Get().played.Subscribe(listening.Token(), [this](engine::audio::SoundId id) {
            heard.push_back(AudioSystem::Get().Name(id));
        });
    }

    // What was heard since the last call, runs of ticks counted: "tick x5".
    Lines Take() {
        Lines out;
        // Only neighbouring ticks merge, and substr(6) skips the six characters of "tick x" to
        // reach the count. So tick, tick, pickup, tick becomes "tick x2", "pickup", "tick x1".
        for (const std::string& name : heard) {
            if (name == "tick" && !out.empty() && out.back().rfind("tick x", 0) == 0)
                out.back() = "tick x" + std::to_string(std::stoi(out.back().substr(6)) + 1);
            else
                out.push_back(name == "tick" ? "tick x1" : name);
        }
        heard.clear();
        return out;
    }
    // Ticks for a capture of the hero's delay: one at the start and one per interval.
    std::string TicksOfACapture() {
        const float delay = Hero("Hero").Capture()->captureDelay;
        // The small 1e-4 keeps float noise from adding a tick: a quotient of 5.00001 still rounds
        // up to 5, not 6, while 5.5 gives 6.
        return "tick x" +
               std::to_string(static_cast<int>(std::ceil(delay / LevelSounds::kTickInterval - 1e-4f)));
    }

    Lines heard;
    // It is also declared after heard, so it is destroyed first and the callback cannot push into
    // a vector that is already gone.
    engine::Lifetime listening;  // ends before the scene goes
};

TEST(LevelSounds, ACaptureTicksUntilThePickUpAndLettingGoDrops) {
    Level game;
    auto& hero = game.Hero("Hero");
    ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(game.Object("Crate").HoldManager()->IsAnyoneHold());
    EXPECT_EQ(game.Take(), (Lines{game.TicksOfACapture(), "pickup"}));

    game.Drop();
    game.world.StepFrames(2);
    EXPECT_EQ(game.Take(), (Lines{"drop"}));
}

TEST(LevelSounds, ACaptureCutShortStopsTickingAndSaysItMissedNotDropped) {
    Level game;
    ASSERT_TRUE(game.WalkIntoHold(game.Hero("Hero"), kUp));
    game.Drop();  // during the delay
    game.world.StepSeconds(1.5);
    const Lines heard = game.Take();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0], game.TicksOfACapture());  // stopped before the full run
    EXPECT_EQ(heard[0].rfind("tick x", 0), 0u);
    EXPECT_EQ(heard[1], "miss");
}

TEST(LevelSounds, DeliveringChimesInsteadOfDroppingAndTheVictoryPlaysTheFanfare) {
    Level game;
    auto& hero = game.Hero("Hero");
    int victories = 0;
    engine::Lifetime listening;
    game.Scene().Resolve<engine::di::SignalBus>().Subscribe<Infrastructure::Signals::VictoryLevelSignal>(
        listening.Token(), [&] { ++victories; });
    ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
    game.world.StepSeconds(1.5);
    // Throws away the ticks and the pickup, so that the last check sees only what the delivery
    // played.
    game.Take();
    game.Push(kUp * 400.0f);
    // Stops at the first victory, or after 240 steps, so a crate that never arrives fails the
    // assertion below instead of hanging.
    for (int i = 0; i < 240 && victories == 0; ++i) game.world.Step();
    game.Release();
    game.world.StepFrames(2);

    ASSERT_EQ(victories, 1);
    // The whole list is compared, so a "drop" caused by the Release above would fail here.
    EXPECT_EQ(game.Take(), (Lines{"victory", "delivery"}));
}

}  // namespace
