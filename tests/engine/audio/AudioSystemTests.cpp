/*
 * Checks the audio system as the game sees it: which plays are accepted, which are announced
 * through the played event, and what happens when no device can be opened. The first two tests run
 * in a HeadlessWorld, where sounds are announced without a device, while the last starts a
 * windowed engine with a driver name that does not exist. Each listener is tied to a local
 * Lifetime, so it goes away with the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/AllocationCount.h"

using engine::LogLevel;
using engine::audio::AudioSystem;
using engine::audio::SoundClip;
using engine::audio::SoundId;
using engine::testing::HeadlessWorld;

namespace {

SoundClip Clip(size_t samples) {
    return SoundClip{std::vector<float>(samples, 0.5f)};
}

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // Keeps only the pointer to the name, so the name must outlive the guard; string literals do.
    // The old value is copied, because the text getenv returns may change once setenv runs.
    EnvGuard(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    // An empty optional means the variable was not set at all, which is restored by unsetting it
    // and not by an empty value.
    ~EnvGuard() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(AudioSystem, HeadlessOpensNoDeviceLogsNothingAndStillTellsWhatPlays) {
    HeadlessWorld world;
    auto& audio = AudioSystem::Get();
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(world.log().Lines().empty());

    const SoundId tick = audio.Add("tick", Clip(10), 0.5f);
    EXPECT_EQ(audio.Add("tick", Clip(99)), tick);  // a name is loaded once
    std::vector<SoundId> played;
    engine::Lifetime listening;
    audio.played.Subscribe(listening.Token(), [&](SoundId id) { played.push_back(id); });
    EXPECT_TRUE(audio.Play("tick"));
    EXPECT_TRUE(audio.Play(tick, 0.3f));
    EXPECT_FALSE(audio.Play("nothing"));
    // Only one sound has been added, so this id belongs to none and is refused just like an
    // unknown name.
    EXPECT_FALSE(audio.Play(SoundId{7}));
    EXPECT_EQ(played, (std::vector<SoundId>{tick, tick}));

    audio.SetMuted(true);
    // A muted play still returns true, because the sound exists, but it raises no event.
    EXPECT_TRUE(audio.Play("tick"));
    EXPECT_EQ(played.size(), 2u);  // muted: nothing is heard
}

TEST(AudioSystem, PlayingALoadedSoundAllocatesNothing) {
    if (!testsupport::AllocationCount::Available()) GTEST_SKIP() << "sanitizer builds count no allocations";
    HeadlessWorld world;
    auto& audio = AudioSystem::Get();
    for (const char* name : {"a", "b", "c", "pickup"}) audio.Add(name, Clip(100));
    int heard = 0;
    engine::Lifetime listening;
    audio.played.Subscribe(listening.Token(), [&](SoundId) { ++heard; });
    const SoundId a = *audio.Find("a");
    audio.Play(a);  // the first raise may settle the handler list
    // Taken after the sounds, the subscription and a first play are in place, so that only the
    // repeated plays are counted.
    const int64_t before = testsupport::AllocationCount::Now();
    for (int i = 0; i < 100; ++i) {
        audio.Play(a);
        audio.Play("pickup", 0.5f);
    }
    EXPECT_EQ(testsupport::AllocationCount::Now() - before, 0);
    // One play to warm up and 100 rounds of two: 1 + 200.
    EXPECT_EQ(heard, 201);
}

TEST(AudioSystem, WithoutAnAudioDeviceAWindowedRunLogsOneInformationLineAndGoesOn) {
    // Has to be set before the engine is built, as SDL picks its driver when audio is initialized.
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    engine::EngineSettings settings;
    settings.headless = false;
    // The process id keeps test runs at the same time from sharing, and deleting, one directory.
    settings.dataPath = std::filesystem::temp_directory_path() /
                        ("lanternfall-audio-no-device-" + std::to_string(::getpid()));
    // Declared before the engine and so destroyed after it: the directory is removed only once the
    // engine has shut down.
    struct RemoveAfter {
        std::filesystem::path dir;
        ~RemoveAfter() { std::filesystem::remove_all(dir); }
    } removeAfter{settings.dataPath};
    engine::Engine engine(settings);
    auto& audio = AudioSystem::Get();
    EXPECT_FALSE(audio.hasDevice());
    audio.Add("click", Clip(10));
    EXPECT_TRUE(audio.Play("click"));

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    // rfind with position 0 tests for a prefix. The reason in the brackets is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Sound is off: no audio device (", 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
