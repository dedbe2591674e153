/*
 * Keeps named clips in a list whose indices serve as sound handles, and starts them on a mixer
 * that either the device's thread or Update moves forward. The calls that change the mixer take a
 * device Lock, except Update, which works only when no device opened and so has no other thread to
 * hold off.
 */
#include "engine/audio/AudioSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/WavReader.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"

namespace engine::audio {

AudioSystem::AudioSystem() {
    if (Engine::Current() && Engine::Current()->settings().headless) return;
    std::string error;
    _device = AudioDevice::Open(_mixer, error);
    if (_device)
        Log::Info("Sound plays through the '{}' audio driver", _device->driver());
    else
        Log::Info("Sound is off: no audio device ({})", error.empty() ? "none found" : error);
}

AudioSystem::~AudioSystem() {
    // The device's thread stops before the mixer and the clips go.
    _device.reset();
}

SoundId AudioSystem::Load(const std::string& name, const std::filesystem::path& path, float volume) {
    // A known name returns before the file is read, so path and volume are then ignored.
    if (auto known = Find(name)) return *known;
    return Add(name, LoadWav(path), volume);
}

SoundId AudioSystem::Add(const std::string& name, SoundClip clip, float volume) {
    if (auto known = Find(name)) return *known;
    const size_t bytes = clip.samples.size() * sizeof(float);
    // Subtracting from the limit cannot wrap, as _decodedBytes never passes it, while adding a
    // huge clip's size to the total could.
    if (bytes > kMaxDecodedSoundBytes - _decodedBytes)
        throw AudioError(
            fmt::format("{}: the sounds loaded would pass the limit of {} of decoded sound in all", name,
                        DescribeSize(kMaxDecodedSoundBytes)));
    _decodedBytes += bytes;
    // push_back on a deque leaves existing elements where they are, so clips already playing keep
    // their addresses.
    _sounds.push_back(Sound{name, std::move(clip), volume});
    return static_cast<SoundId>(_sounds.size() - 1);
}

std::optional<SoundId> AudioSystem::Find(std::string_view name) const {
    for (size_t i = 0; i < _sounds.size(); ++i)
        if (_sounds[i].name == name) return static_cast<SoundId>(i);
    return std::nullopt;
}

bool AudioSystem::Play(SoundId id, float volume) {
    if (id < 0 || static_cast<size_t>(id) >= _sounds.size()) return false;
    // Muted still counts as success for a known id, but played is not raised.
    if (_muted) return true;
    const Sound& sound = _sounds[static_cast<size_t>(id)];
    {
        // The lock ends with this block, so handlers of played run without holding up the audio
        // thread.
        AudioDevice::Lock lock(_device.get());
        _mixer.Play(sound.clip, sound.volume * volume);
    }
    played.Invoke(id);
    return true;
}

bool AudioSystem::Play(std::string_view name, float volume) {
    auto id = Find(name);
    return id && Play(*id, volume);
}

void AudioSystem::SetMuted(bool muted) {
    _muted = muted;
    if (!muted) return;
    AudioDevice::Lock lock(_device.get());
    _mixer.StopAll();
}

void AudioSystem::SetEffectsVolume(float volume) {
    AudioDevice::Lock lock(_device.get());
    _mixer.effectsVolume = volume;
}

bool AudioSystem::PlayMusic(SoundId id, float gain, float fadeSeconds) {
    if (id < 0 || static_cast<size_t>(id) >= _sounds.size()) return false;
    AudioDevice::Lock lock(_device.get());
    _mixer.PlayMusic(_sounds[static_cast<size_t>(id)].clip, gain, fadeSeconds);
    return true;
}

void AudioSystem::FadeMusic(float gain, float seconds) {
    AudioDevice::Lock lock(_device.get());
    _mixer.FadeMusic(gain, seconds);
}

void AudioSystem::StopMusic(float fadeSeconds) {
    AudioDevice::Lock lock(_device.get());
    _mixer.StopMusic(fadeSeconds);
}

std::optional<SoundId> AudioSystem::Music() const {
    AudioDevice::Lock lock(_device.get());
    // The music clip is matched by address, under the lock because the audio thread can clear it
    // when a fade ends.
    for (size_t i = 0; i < _sounds.size(); ++i)
        if (&_sounds[i].clip == _mixer.MusicClip()) return static_cast<SoundId>(i);
    return std::nullopt;
}

void AudioSystem::Update(float unscaledDeltaTime) {
    if (_device || !(unscaledDeltaTime > 0)) return;
    // An hour's stall (or an infinite one) plays out every sound and fade there is.
    _unmixedFrames += static_cast<double>(std::min(unscaledDeltaTime, 3600.0f)) * kMixRate;
    // Only whole frames go to the mixer: 800.6 due gives 800 and carries 0.6, so another 800.6
    // makes 801.2 and gives 801.
    const double whole = std::floor(_unmixedFrames);
    _unmixedFrames -= whole;
    _mixer.Skip(static_cast<size_t>(whole));
}

}  // namespace engine::audio
