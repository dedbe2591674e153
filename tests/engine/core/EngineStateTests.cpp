/*
 * Checks that the process-wide state behind Screen, Time, Application, WallClock and Random goes
 * back to its defaults both when an Engine is destroyed and when the next one is constructed. Each
 * table entry pairs a function that disturbs one piece of state with one that tells whether it is
 * at its default, and one loop runs them all through the same sequence. A second test checks that
 * a screen size in the settings takes the place of the default.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

#ifdef LANTERNFALL_DEVELOPMENT_BUILD
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

// The change must move the state off the value atDefault looks for, or the checks would pass
// without a reset.
struct GlobalFact {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atDefault;
};

// Only the data path is set, so the screen size check can expect the default width and height.
EngineSettings Settings() {
    EngineSettings settings;
    settings.dataPath = ::testing::TempDir();
    return settings;
}

}  // namespace

// Whatever a run changed in the process-wide state the engine owns, the next engine starts
// from the defaults, and an engine that goes leaves the defaults behind.
TEST(EngineGlobalState, EveryEngineStartsFromTheDefaultsAndLeavesThemBehind) {
    const GlobalFact facts[] = {
        {"screen size", [] { Screen::SetSize(100, 200); },
         [] {
             return Screen::width() == Screen::kDefaultWidth && Screen::height() == Screen::kDefaultHeight;
         }},
        {"time scale", [] { Time::SetTimeScale(0.25f); }, [] { return Time::timeScale() == 1.0f; }},
        {"frame clock", [] { Time::Mutable().frameCount = 99; }, [] { return Time::frameCount() == 0; }},
        {"target frame rate", [] { Application::SetTargetFrameRate(30); },
         [] { return Application::targetFrameRate() == 60; }},
        {"vsync", [] { Application::SetVSync(false); }, [] { return Application::vSync(); }},
        {"multi-touch", [] { Application::SetMultiTouchEnabled(true); },
         [] { return !Application::multiTouchEnabled(); }},
        {"reachability", [] { Application::SetInternetReachability(NetworkReachability::NotReachable); },
         [] {
             return Application::internetReachability() == NetworkReachability::ReachableViaLocalAreaNetwork;
         }},
        {"development flag", [] { Application::SetDevelopmentBuild(!kDevelopmentBuild); },
         [] { return Application::isDevelopmentBuild() == kDevelopmentBuild; }},
        {"quit request", [] { Application::Quit(); }, [] { return !Application::quitRequested(); }},
        {"wall clock", [] { WallClock::SetOverride(5); },
         [] { return WallClock::UtcNowSeconds() > 1'600'000'000; }},
        {"global random",
         [] {
             for (int i = 0; i < 3; ++i) Random::Global().Value();
         },
         [] {
             // The generator is compared by its next draw: at its default it gives the same number
             // as a fresh one with the same seed. The draw itself moves the global generator on.
             Random fresh(Random::kGlobalSeed);
             return Random::Global().Range(0, 1'000'000) == fresh.Range(0, 1'000'000);
         }},
        {"focus listeners", [] { Application::focusChanged().Subscribe([](bool) {}); },
         [] { return Application::focusChanged().Empty(); }},
    };
    for (const GlobalFact& fact : facts) {
        SCOPED_TRACE(fact.name);
        {
            // The inner scope destroys this engine before the first check, so its teardown has to
            // do the reset.
            Engine first(Settings());
            fact.change();
        }
        EXPECT_TRUE(fact.atDefault()) << "left changed by an engine that has gone";
        fact.change();  // changed with no engine running (a test without one)
        // Constructed over state that was just changed, so here the constructor must reset it.
        Engine second(Settings());
        EXPECT_TRUE(fact.atDefault()) << "seen by the next engine";
    }
}

TEST(EngineGlobalState, TheScreenStartsAtTheSizeTheSettingsGive) {
    EngineSettings settings = Settings();
    settings.screenWidth = 1080;
    settings.screenHeight = 1920;
    Engine engine(settings);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}
