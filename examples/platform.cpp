// platform: the clocks a frame loop can run on. A steady clock gives every frame the same
// length, a jittery one seeded random lengths that repeat on every run; the command line
// parser turns options into settings.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FrameClock.h"
#include "examples/Example.h"

namespace {

using namespace engine;

class ClockReport : public Component {
public:
    void Start() override {
        for (ClockSetting setting : {ClockSetting::Fixed(30), ClockSetting::Jitter(7)}) {
            FrameClock clock(setting);
            std::string frames;
            for (int i = 0; i < 4; ++i) frames += fmt::format(" {:.1f} ms", clock.Next(0.0) * 1000);
            Log::Info("platform: {}:{}", setting.Describe(), frames);
        }
        const CommandLineResult parsed =
            ParseCommandLine({"--headless", "--frame-jitter", "7", "--frames", "90"});
        Log::Info("platform: the command line asks for {} frames on {}", parsed.options.frames.value_or(0),
                  parsed.options.clock.Describe());
    }
};

}  // namespace

EXAMPLE(platform, "frame clocks (steady, seeded jitter) and the command line") {
    scene.CreateGameObject("Clocks").AddComponent<ClockReport>();
}
