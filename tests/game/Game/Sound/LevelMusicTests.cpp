// The music in the real game, headless: what the mixer's music voice does in a level, under
// the victory fanfare, over a restart and when the player switches it off.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/di/SignalBus.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/SoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"
#include "tests/game/FlowTestWorld.h"

using engine::audio::AudioSystem;
using Infrastructure::Sound::SoundService;
namespace Sounds = Infrastructure::Sound::Sounds;

namespace {

const engine::audio::Mixer& Mixer() {
    return AudioSystem::Get().mixer();
}
bool MusicPlays() {
    return AudioSystem::Get().Music() &&
           AudioSystem::Get().Music() == AudioSystem::Get().Find(Sounds::kMusic);
}

TEST(LevelMusic, PlaysInTheLevelDucksUnderTheFanfareComesBackAndStopsWithTheSetting) {
    flowtest::FlowWorld flow;
    flow.Boot();
    flow.world.StepSeconds(SoundService::kStartSeconds);
    ASSERT_TRUE(MusicPlays());
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel);

    flow.game().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::VictoryLevelSignal>();
    EXPECT_FLOAT_EQ(Mixer().MusicTargetGain(), SoundService::kMusicLevel * SoundService::kDuckLevel);
    flow.world.StepSeconds(SoundService::kDuckSeconds + 0.05);
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel * SoundService::kDuckLevel);

    // Held down while the fanfare rings, then back up to where it was.
    const float fanfare = AudioSystem::Get().Duration(*AudioSystem::Get().Find(Sounds::kVictory));
    flow.world.StepSeconds(fanfare - SoundService::kDuckSeconds - 0.2);
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel * SoundService::kDuckLevel);
    flow.world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Mixer().MusicTargetGain(), SoundService::kMusicLevel);
    flow.world.StepSeconds(SoundService::kReturnSeconds);
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel);

    // A new level goes on with the same tune: it never stops over the reload.
    engine::Scene* old = &flow.scene();
    flow.game().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::RestartLevelSignal>();
    for (int frame = 0; frame < 300 && (&flow.scene() == old || flow.world.scenes().pendingLoad()); ++frame) {
        flow.world.Step();
        ASSERT_TRUE(MusicPlays()) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel);

    flow.app().Resolve<Infrastructure::Sound::ISoundService>().SetMusicOn(false);
    flow.world.StepSeconds(SoundService::kStopSeconds + 0.05);
    EXPECT_EQ(Mixer().MusicClip(), nullptr);
    // Another win plays its fanfare and brings no music back.
    flow.game().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::VictoryLevelSignal>();
    flow.world.StepSeconds(fanfare + SoundService::kReturnSeconds);
    EXPECT_EQ(Mixer().MusicClip(), nullptr);
}

TEST(LevelMusic, WithTheEffectsOffTheFanfareIsSilentAndTheMusicStaysUp) {
    flowtest::FlowWorld flow;
    flow.Boot();
    flow.app().Resolve<Infrastructure::Sound::ISoundService>().SetEffectsOn(false);
    flow.world.StepSeconds(SoundService::kStartSeconds);
    flow.game().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::VictoryLevelSignal>();
    flow.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel);
    EXPECT_EQ(Mixer().ActiveVoices(), 0);
}

}  // namespace
