/*
 * Carries a run from the raw arguments to an exit status. Options are parsed and offered to the
 * extension first, so a bad command line ends the run before a window or an engine exists. Then
 * the window, engine, assets, input, clock, renderer and first scene are set up in that order,
 * each step relying on earlier ones. Two lambdas, one for a frame and one for the ending, share
 * the run's locals by reference and are handed to the frame loop. Signals, quit requests, limits
 * and the extension all end the run by making the frame lambda return false.
 */
#include "app/run/GameRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/Analytics/Report/AnalyticsReport.h"

namespace {

// Written from a signal handler, hence volatile sig_atomic_t: the type the language lets a handler
// store to safely.
volatile std::sig_atomic_t g_signalled = 0;
// Stops nothing by itself: the flag is read at the top of the next frame, so a frame under way
// completes and the normal ending still runs.
void OnSignal(int) {
    g_signalled = 1;
    engine::Application::QuitFromSignal();
}

// An empty field means no limit; with both set, whichever is reached first ends the run.
struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
};

// Asked after a frame has been counted, so a limit of 600 frames runs exactly 600, and a limit of
// 0 still runs one.
bool LimitReached(const RunLimits& limits, int64_t frames, double seconds) {
    if (limits.frames && frames >= *limits.frames) return true;
    if (limits.seconds && seconds >= *limits.seconds) return true;
    return false;
}

}  // namespace

namespace app {

// Status 2 means a refused command line, input script or scene name; 1 means the window or
// renderer did not start. Otherwise the status is 0 unless the extension supplies one.
int RunGame(int argc, char** argv, const char* program, RunExtension& extension) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = engine::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << program << ": " << parsed.error << "\n" << engine::CommandLineUsage(program);
        return 2;
    }
    const auto& opt = parsed.options;
    if (opt.help) {
        std::cout << engine::CommandLineUsage(program);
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

    // Tool modes (--help and --analytics-report return above) never need a display: they
    // run headless whatever the command line says.
    const bool toolMode = extension.ToolMode(opt);
    engine::EngineSettings settings;
    settings.headless = opt.headless || toolMode;
    if (opt.dataDir) settings.dataPath = *opt.dataDir;
    settings.assetsPath = opt.assetsDir ? *opt.assetsDir : "assets";
    settings.logToFile = !toolMode;
    // Width and height are a pair: the height is read without a check of its own, so the parser
    // must set both or neither.
    if (opt.width) {
        settings.screenWidth = *opt.width;
        settings.screenHeight = *opt.height;
    }
    if (std::string error = extension.Check(opt, settings); !error.empty()) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }

    // Declared before the engine so that it is destroyed after it, on the early returns too.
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
            std::cerr << program << ": cannot open the game window: " << error
                      << "; to play without a window: ./play --headless --frames 600\n";
            return 1;
        }
        // The size actually opened replaces the requested one, so the engine starts with the real
        // drawable area.
        settings.screenWidth = window->drawableWidth();
        settings.screenHeight = window->drawableHeight();
    }

    engine::Engine engine(settings);
    engine::AssetDatabase& assets = engine::AssetDatabase::Install(engine);
    // A tool's status ends the run here, before any renderer, clock or scene is set up.
    if (std::optional<int> status = extension.RunTool(opt, assets)) return *status;
    // Scene files name their installers; the contexts listen from here.
    auto& contexts = engine::di::ContextModule::Get();
    extension.Configure(contexts.application(), opt);
    auto& input = engine::input::InputSystem::Get();
    if (window) input.sdl().AttachWindow(*window);
    // A script played back brings its own clock; the command line's is for everything else.
    engine::ClockSetting clockSetting = opt.clock;
    if (std::string error; !engine::input::StartScriptedInput(input.recorder(), opt.inputScript,
                                                              opt.recordScript, clockSetting, error)) {
        std::cerr << program << ": " << error << "\n";
        return 2;
    }
    // Built only after the scripted input has started, since that call is given clockSetting and
    // may settle it.
    engine::FrameClock clock(clockSetting);
    const bool steadyClock = clockSetting.deterministic();
    if (window) {
        std::string error;
        auto backend = engine::GlGpuBackend::Create(error);
        if (!backend) {
            std::cerr << program << ": cannot start the renderer: " << error << "\n";
            return 1;
        }
        engine::Renderer::Install(std::move(backend));
    } else {
        // Headless: the same frame build, recorded by a backend that draws nothing.
        engine::Renderer::Install(std::make_unique<engine::NullGpuBackend>());
    }
    // The game starts at its loading screen unless a scene (or the extension) asks otherwise.
    const std::string firstScene = opt.scene.value_or(extension.FirstScene(opt).value_or("Loading"));
    if (!engine.scenes().CanLoad(firstScene)) {
        std::cerr << program << ": no scene named '" << firstScene << "'\n";
        return 2;
    }
    engine.scenes().LoadScene(firstScene);

    int exitCode = 0;

    RunLimits limits{opt.frames, opt.seconds};
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int64_t frames = 0;
    double gameSeconds = 0;
    // In the browser page the browser paces the frames; everywhere else this loop does.
    const bool browserPaced = engine::BrowserPacesWindowedFrames() && window != nullptr;
    // Returns true to be called again. A quit is checked before any work, so no further frame is
    // played once one is asked for.
    auto frame = [&]() -> bool {
        if (g_signalled || engine::Application::quitRequested() || (window && window->closeRequested()))
            return false;
        if (window) {
            window->PollEvents(engine);
            window->ApplySettings();
        }
        auto now = Clock::now();
        // Measured from one frame's start to the next, so time slept at the end of a frame counts
        // in the following delta.
        double dt = clock.Next(std::chrono::duration<double>(now - last).count());
        if (auto scripted = input.recorder().NextFrameDelta()) dt = *scripted;  // a recorded session's clock
        last = now;
        // The status is kept rather than returned, so a run with limits plays on and still exits
        // with it.
        if (std::optional<int> status = extension.Frame(static_cast<float>(dt))) {
            exitCode = *status;
            // Headless it ends here unless told how long to run (say, for a screenshot of
            // the win); in the window the victory plays on.
            if (!window && !opt.frames && !opt.seconds) return false;
        }
        engine.Frame(dt);
        if (window) window->SwapBuffers();
        ++frames;
        gameSeconds += dt;
        // With a deterministic clock, seconds are the sum of the deltas: at 0.02 s a frame, a 10 s
        // limit ends after about 500 frames however fast the machine is.
        double elapsed =
            steadyClock ? gameSeconds : std::chrono::duration<double>(Clock::now() - start).count();
        if (LimitReached(limits, frames, elapsed)) return false;
        // Sleeps only when nothing else sets the pace: not the browser, not vsync in a window, not
        // a deterministic clock, which runs flat out. At a target of 60, a frame that took 5 ms
        // sleeps about 11.7 ms; one already late does not wait.
        if (!browserPaced && (!window || !engine::Application::vSync()) && !steadyClock &&
            engine::Application::targetFrameRate() > 0) {
            auto frameEnd = now + std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate());
            std::this_thread::sleep_until(frameEnd);
        }
        return true;
    };
    // The engine is shut down last, after the screenshot, the extension's last word and the
    // window's place.
    auto finish = [&]() -> int {
        // A failed screenshot is logged and leaves the exit status alone.
        if (opt.screenshot) {
            std::string error;
            if (engine::WriteScreenshot(*opt.screenshot, error))
                engine::Log::Info("Screenshot written to {}", *opt.screenshot);
            else
                engine::Log::Error("No screenshot written: {}", error);
        }
        if (std::optional<int> status = extension.Stopped()) exitCode = *status;
        engine::Log::Info("Quitting after {} frames", frames);
        // A size given on the command line is for that run only and does not overwrite the
        // remembered place.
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

}  // namespace app
