#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine::audio {

class AudioDevice;

// A loaded sound's handle; stays valid for the whole run.
using SoundId = int32_t;

// The audio module: the game's sounds by name and the mixer that plays them. Sounds are
// loaded ahead of time, so playing one allocates nothing. A headless run opens no device
// and a run without one plays silently; both keep the mixer's voices in time through
// Update, so what plays, and how loud, is the same with a device or without.
class AudioSystem : public EngineModule {
public:
    static AudioSystem& Get() { return Engine::Current()->GetOrAddModule<AudioSystem>(); }
    static AudioSystem* Find() {
        return Engine::Current() ? Engine::Current()->GetModule<AudioSystem>() : nullptr;
    }

    // Opens the default output unless the engine runs headless; without one logs a single
    // information line and goes on silently.
    AudioSystem();
    ~AudioSystem() override;

    // Loads the WAV at path as name (see ReadWav); a name loaded before keeps its sound.
    // Throws AudioError when the file cannot be read.
    SoundId Load(const std::string& name, const std::filesystem::path& path, float volume = 1);
    // Adds a clip made in memory under name, like Load. Throws AudioError when the sounds
    // would hold more than kMaxDecodedSoundBytes of samples in all.
    SoundId Add(const std::string& name, SoundClip clip, float volume = 1);
    std::optional<SoundId> Find(std::string_view name) const;
    const std::string& Name(SoundId id) const { return _sounds.at(static_cast<size_t>(id)).name; }
    float Volume(SoundId id) const { return _sounds.at(static_cast<size_t>(id)).volume; }
    float Duration(SoundId id) const { return _sounds.at(static_cast<size_t>(id)).clip.Duration(); }

    // Starts the sound at its own volume times volume, unless muted. An unknown id or name
    // plays nothing (false).
    bool Play(SoundId id, float volume = 1);
    bool Play(std::string_view name, float volume = 1);

    // Muting cuts the effects that play now and keeps later ones silent; the music has
    // its own switch (PlayMusic, StopMusic).
    void SetMuted(bool muted);
    bool muted() const { return _muted; }
    // Scales every effect (clamped to 0..1), those playing included.
    void SetEffectsVolume(float volume);

    // Loops the sound as music at gain, fading over fadeSeconds (Mixer::PlayMusic: the
    // music playing already goes on). False for an unknown id.
    bool PlayMusic(SoundId id, float gain, float fadeSeconds);
    void FadeMusic(float gain, float seconds);
    void StopMusic(float fadeSeconds);
    // The sound the music voice plays, if any.
    std::optional<SoundId> Music() const;

    // Keeps time for the mixer where no device pulls from it (headless, no sound card):
    // voices end and fades run as they would be heard. Does nothing with a device.
    void Update(float unscaledDeltaTime);

    // What the voices play now, for tests and tools; read it on the main thread.
    const Mixer& mixer() const { return _mixer; }
    // Whether sound reaches a device (false headless and without one).
    bool hasDevice() const { return _device != nullptr; }

    // Raised for every sound Play starts, device or not (what a player would hear).
    Event<OwnedBy<AudioSystem>, SoundId> played;

private:
    struct Sound {
        std::string name;
        SoundClip clip;
        float volume;
    };

    std::deque<Sound> _sounds;  // never shrinks: voices point at its clips
    size_t _decodedBytes = 0;   // samples of all of _sounds
    Mixer _mixer;
    double _unmixedFrames = 0;  // a part frame Update has not given the mixer yet
    std::unique_ptr<AudioDevice> _device;
    bool _muted = false;
};

}  // namespace engine::audio
