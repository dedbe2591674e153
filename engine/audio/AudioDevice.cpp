/*
 * Connects a Mixer to SDL's audio output. Open starts the audio subsystem and an output that calls
 * Pull for samples on SDL's audio thread, and Lock keeps that callback out while another thread
 * changes the mixer. The mixer is held as a bare pointer, so it must outlive the device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <span>

#include "engine/audio/Mixer.h"

namespace engine::audio {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: short enough for a click to land on its frame
    want.callback = &AudioDevice::Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The last 0 allows no format changes, so SDL converts if needed and Pull can count on the
    // format in want.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->_id = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver ? driver : "";
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Pull(void* mixer, uint8_t* stream, int length) {
    auto* samples = reinterpret_cast<int16_t*>(stream);
    static_cast<Mixer*>(mixer)->Mix(
        std::span<int16_t>(samples, static_cast<size_t>(length) / sizeof(int16_t)));
}

AudioDevice::Lock::Lock(const AudioDevice* device) : _id(device ? device->_id : 0) {
    if (_id) SDL_LockAudioDevice(_id);
}

AudioDevice::Lock::~Lock() {
    if (_id) SDL_UnlockAudioDevice(_id);
}

}  // namespace engine::audio
