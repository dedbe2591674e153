#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine::audio {

class Mixer;

// The sound card through SDL: its callback pulls samples from the mixer on SDL's audio
// thread, so every change to the mixer from the game goes through a Lock.
class AudioDevice {
public:
    // Opens the default output at kMixRate, 16-bit mono; nullptr and error set when there
    // is none (no sound server, no driver).
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Holds the audio thread off the mixer while it exists.
    class Lock {
    public:
        explicit Lock(const AudioDevice* device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        uint32_t _id = 0;
    };

    const std::string& driver() const { return _driver; }

private:
    AudioDevice() = default;
    static void Pull(void* mixer, uint8_t* stream, int length);

    uint32_t _id = 0;
    std::string _driver;
};

}  // namespace engine::audio
