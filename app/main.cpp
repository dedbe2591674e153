// The lanternfall executable: parses the command line, starts the engine and runs the
// frame loop, windowed or headless.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/demos/AdsDemo.h"
#include "app/demos/AnimationDemo.h"
#include "app/demos/PhysicsDemo.h"
#include "app/demos/RenderDemo.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/Analytics/Report/AnalyticsReport.h"
#include "game/Infrastructure/Development/LevelRun.h"
#include "game/Tools/Autoplay/AutoplayBot.h"
#include "game/Tools/Plan/LevelPlan.h"

namespace {

using Infrastructure::Development::LevelRun;

volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) {
    g_signalled = 1;
    engine::Application::QuitFromSignal();
}

struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
};

bool LimitReached(const RunLimits& limits, int64_t frames, double seconds) {
    if (limits.frames && frames >= *limits.frames) return true;
    if (limits.seconds && seconds >= *limits.seconds) return true;
    return false;
}

// Checks every asset and reports all problems at once; non-zero when there are any.
int Validate(engine::AssetDatabase& assets) {
    engine::Log::SetConsoleEnabled(false);
    engine::ValidationReport report = engine::ValidateAssets(assets);
    for (const auto& problem : report.problems) std::cerr << problem.ToString() << "\n";
    if (!report.problems.empty()) {
        std::cerr << "lanternfall: " << report.problems.size() << " problem(s) in " << report.files
                  << " asset file(s) under " << assets.root().string() << "\n";
        return 1;
    }
    std::cout << "lanternfall: " << report.files << " asset file(s) valid under " << assets.root().string()
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = engine::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "lanternfall: " << parsed.error << "\n" << engine::CommandLineUsage("lanternfall");
        return 2;
    }
    const auto& opt = parsed.options;
    if (opt.help) {
        std::cout << engine::CommandLineUsage("lanternfall");
        return 0;
    }

    if (opt.analyticsReport) {
        const std::filesystem::path dataDir =
            opt.dataDir ? std::filesystem::path(*opt.dataDir) : engine::Application::DefaultDataPath();
        std::cout << Analytics::Report::AnalyticsReport::Summarize(dataDir);
        return 0;
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Tool modes (the validator, the plan; --help and --analytics-report return above) never
    // need a display: they run headless whatever the command line says.
    const bool toolMode = opt.validate || opt.plan;
    engine::EngineSettings settings;
    settings.headless = opt.headless || toolMode;
    if (opt.dataDir) settings.dataPath = *opt.dataDir;
    settings.assetsPath = opt.assetsDir ? *opt.assetsDir : "assets";
    settings.logToFile = !toolMode;
    if (opt.width) {
        settings.screenWidth = *opt.width;
        settings.screenHeight = *opt.height;
    }
    if (opt.level) {
        if (std::string error = LevelRun::CheckName(*opt.level, LevelRun::Levels(settings.assetsPath));
            !error.empty()) {
            std::cerr << "lanternfall: " << error << "\n";
            return 2;
        }
    }

    std::unique_ptr<engine::Window> window;
    // The window comes back where the player left it, unless --size asks for a size.
    const std::filesystem::path windowFile =
        (opt.dataDir ? std::filesystem::path(*opt.dataDir) : engine::Application::DefaultDataPath()) /
        engine::WindowSettings::kFileName;
    if (!settings.headless) {
        std::string error;
        engine::WindowSettings place;
        if (opt.width) {
            place.width = *opt.width;
            place.height = *opt.height;
        } else {
            place = engine::WindowSettings::Load(windowFile);
        }
        window = engine::Window::Open("Lanternfall", place, error);
        if (!window) {
            std::cerr << "lanternfall: cannot open the game window: " << error
                      << "; to play without a window: ./play --headless --frames 600\n";
            return 1;
        }
        settings.screenWidth = window->drawableWidth();
        settings.screenHeight = window->drawableHeight();
    }

    engine::Engine engine(settings);
    engine::AssetDatabase& assets = engine::AssetDatabase::Install(engine);
    if (opt.validate) return Validate(assets);
    if (opt.plan) {
        engine::Log::SetConsoleEnabled(false);
        return Tools::Plan::LevelPlan::Write(assets, *opt.plan, opt.screenshot.value_or(""), std::cout,
                                             std::cerr);
    }
    // Scene files name their installers; the contexts listen from here.
    auto& contexts = engine::di::ContextModule::Get();
    if (opt.level) LevelRun::Configure(contexts.application(), *opt.level, opt.watch);
    auto& input = engine::input::InputSystem::Get();
    if (window) input.AttachWindow(*window);
    // A script played back brings its own clock; the command line's is for everything else.
    engine::ClockSetting clockSetting = opt.clock;
    if (std::string error;
        !engine::input::StartScriptedInput(input, opt.inputScript, opt.recordScript, clockSetting, error)) {
        std::cerr << "lanternfall: " << error << "\n";
        return 2;
    }
    engine::FrameClock clock(clockSetting);
    const bool steadyClock = clockSetting.deterministic();
    lanternfall::demos::RegisterRenderDemo(engine.scenes());
    lanternfall::demos::RegisterAnimationDemo(engine.scenes());
    lanternfall::demos::RegisterAdsDemo(engine.scenes());
    lanternfall::demos::RegisterPhysicsDemo(engine.scenes());
    if (window) {
        std::string error;
        auto backend = engine::GlGpuBackend::Create(error);
        if (!backend) {
            std::cerr << "lanternfall: cannot start the renderer: " << error << "\n";
            return 1;
        }
        engine::Renderer::Install(std::move(backend));
    } else {
        // Headless: the same frame build, recorded by a backend that draws nothing.
        engine::Renderer::Install(std::make_unique<engine::NullGpuBackend>());
    }
    // The game starts at its loading screen unless a scene or a level is asked for.
    const std::string firstScene = opt.scene.value_or(opt.level ? LevelRun::kFirstScene : "Loading");
    if (!engine.scenes().CanLoad(firstScene)) {
        std::cerr << "lanternfall: no scene named '" << firstScene << "'\n";
        return 2;
    }
    engine.scenes().LoadScene(firstScene);

    std::optional<Tools::Autoplay::AutoplayBot> bot;
    if (opt.autoplay) bot.emplace(settings.assetsPath);
    int exitCode = 0;

    RunLimits limits{opt.frames, opt.seconds};
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int64_t frames = 0;
    double gameSeconds = 0;
    // In the browser page the browser paces the frames; everywhere else this loop does.
    const bool browserPaced = engine::BrowserPacesWindowedFrames() && window != nullptr;
    auto frame = [&]() -> bool {
        if (g_signalled || engine::Application::quitRequested() || (window && window->closeRequested()))
            return false;
        if (window) {
            window->PollEvents(engine);
            window->ApplySettings();
        }
        auto now = Clock::now();
        double dt = clock.Next(std::chrono::duration<double>(now - last).count());
        if (auto scripted = input.NextFrameDelta()) dt = *scripted;  // a recorded session's clock
        last = now;
        if (bot && !bot->finished()) {
            bot->Update(static_cast<float>(dt));
            if (bot->finished()) {
                std::cout << "autoplay: " << bot->Summary() << std::endl;
                exitCode = bot->state() == Tools::Autoplay::AutoplayBot::State::Won ? 0 : 1;
                // Headless it ends here unless told how long to run (say, for a screenshot of
                // the win); in the window the victory plays on.
                if (!window && !opt.frames && !opt.seconds) return false;
            }
        }
        engine.Frame(dt);
        if (window) window->SwapBuffers();
        ++frames;
        gameSeconds += dt;
        double elapsed =
            steadyClock ? gameSeconds : std::chrono::duration<double>(Clock::now() - start).count();
        if (LimitReached(limits, frames, elapsed)) return false;
        if (!browserPaced && (!window || !engine::Application::vSync()) && !steadyClock &&
            engine::Application::targetFrameRate() > 0) {
            auto frameEnd = now + std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate());
            std::this_thread::sleep_until(frameEnd);
        }
        return true;
    };
    auto finish = [&]() -> int {
        if (opt.screenshot) {
            std::string error;
            if (engine::WriteScreenshot(*opt.screenshot, error))
                engine::Log::Info("Screenshot written to {}", *opt.screenshot);
            else
                engine::Log::Error("No screenshot written: {}", error);
        }
        if (bot && !bot->finished()) {
            std::cout << "autoplay: " << bot->Summary() << ", stopped before the end" << std::endl;
            exitCode = 1;
        }
        engine::Log::Info("Quitting after {} frames", frames);
        if (window && !opt.width) {
            if (std::string error; !window->CurrentSettings().Save(windowFile, error))
                engine::Log::Warning("The window's place is not remembered: {}", error);
        }
        engine.Shutdown();
        return exitCode;
    };
    // A hidden page loses the focus at once, so the game pauses and saves while it still can.
    auto visibility = [&](bool visible) { engine.QueueFocusChange(visible); };
    return engine::RunFrameLoop(frame, finish, browserPaced, visibility);
}
