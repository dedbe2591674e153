// audio: a tone synthesised into a clip, added to the mixer by name and played twice a
// second. Without a sound device (headless) the mixer still takes it and says so.
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "examples/Example.h"

namespace {

using namespace engine;
using namespace engine::audio;

SoundClip Tone(float hertz, float seconds) {
    SoundClip clip;
    const int count = static_cast<int>(seconds * kMixRate);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kMixRate;
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        clip.samples.push_back(0.4f * fade * std::sin(2 * 3.14159265f * hertz * t));
    }
    return clip;
}

class Beeper : public Component {
public:
    void Start() override {
        AudioSystem::Get().Add("beep", Tone(660, 0.15f));
        Log::Info("audio: {}",
                  AudioSystem::Get().hasDevice() ? "a device plays" : "no device: the mixer runs silent");
    }
    void Update() override {
        if ((_wait -= Time::deltaTime()) > 0) return;
        _wait = 0.5f;
        AudioSystem::Get().Play("beep");
    }

private:
    float _wait = 0;
};

}  // namespace

EXAMPLE(audio, "a synthesised clip added to the mixer by name and played") {
    scene.CreateGameObject("Beeper").AddComponent<Beeper>();
}
