// Pictures of the game's screens for the docs, from the real game rendered offscreen at a
// phone's 540 x 960: the level playing, the pause screen, the victory screen of a two-star
// win in the middle of its star animation, the fail screen with its late "No, thanks", and
// the settings with the question of their progress reset.
//   screen_shots [OUT_DIR] [ASSETS] [LANGUAGE] [WIDTHxHEIGHT]
// defaults: docs/, the source tree's assets, English whatever the machine's locale, and
// 540x960 (other sizes check the layouts on other screens); in another language (es, de,
// pseudo) each picture's name ends in it: screen_pause_de.png.
// Needs a GL context: SDL's offscreen driver gives one without a display.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "devtools/Language/ForcedLanguageInstaller.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Graphic.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/SettingsWindow.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/userprofile/UserProfile.h"
#include "packages/windows/Runtime/Windows/WindowService.h"

namespace {

using namespace Infrastructure::Signals;
using engine::input::InputEvent;
using engine::input::InputEventType;

// Every frame advances the game by this fixed step, however long drawing takes, so a wait ends at
// the same point of an animation on slow and fast machines.
constexpr double kFrame = 1.0 / 60.0;

// Plays the game by hand: it queues input, runs frames and saves pictures. Game time moves only
// when one of its methods calls Frame(). It keeps a reference to the engine and must not outlive
// it.
class Shots {
public:
    Shots(engine::Engine& engine, std::filesystem::path out, std::string language)
        : _engine(engine), _out(std::move(out)), _language(std::move(language)) {}

    // Rounds up to whole frames: 0.01 s runs one, and Seconds(kFrame) runs exactly one.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) _engine.Frame(kFrame);
    }
    // Waits up to 600 frames, 10 s of game time, for a game scene other than previous. A restarted
    // level has the same name, so only the pointer tells old from new; it is compared and never
    // read, so the old scene may already be gone. Null accepts the first game scene.
    bool UntilGameScene(const engine::Scene* previous) {
        for (int frame = 0; frame < 600; ++frame) {
            _engine.Frame(kFrame);
            engine::Scene* s = _engine.scenes().activeScene();
            if (s && s != previous && s->name() == "Game" && !_engine.scenes().pendingLoad()) return true;
        }
        return false;
    }
    // Looked up afresh on each call because a restart brings a new scene with its own container.
    // Don't keep the reference across a restart, and call this only once a game scene is active.
    engine::di::DiContainer& Game() {
        return engine::di::ContextModule::Get()
            .FindSceneContext(*_engine.scenes().activeScene())
            ->container();
    }
    // Null when the top window is of another type, which lets callers test for a window or wait
    // for it.
    template <class W>
    W* Top() {
        return dynamic_cast<W*>(
            Game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>().Top());
    }
    // Runs a frame after each event, so a press and its release are never handled in the same one.
    void Pointer(InputEventType type, engine::Vector2 at) {
        engine::input::InputSystem::Get().Queue(InputEvent::Pointer(type, 0, at));
        _engine.Frame(kFrame);
    }
    void Tap(engine::GameObject& target) {
        // Taken once before the press, so the release lands on the same point even if the target
        // moves or scales when pressed.
        const engine::Vector2 at = engine::ui::RectTransformOf(target).screenRect().center();
        Pointer(InputEventType::PointerDown, at);
        Pointer(InputEventType::PointerUp, at);
    }
    // Starts the level with a short walk up the screen.
    void Walk(double seconds) {
        // At 540 x 960 the finger goes down at (270, 240) and moves to (270, 300), then holds
        // there for the given time. The 60 pixels don't scale with the screen.
        const float w = static_cast<float>(_engine.settings().screenWidth);
        const float h = static_cast<float>(_engine.settings().screenHeight);
        Pointer(InputEventType::PointerDown, {w * 0.5f, h * 0.25f});
        Pointer(InputEventType::PointerMove, {w * 0.5f, h * 0.25f + 60});
        Seconds(seconds);
        Pointer(InputEventType::PointerUp, {w * 0.5f, h * 0.25f + 60});
    }
    bool Write(const std::string& name) {
        std::string error;
        // Cuts the last four characters, so name has to end in ".png".
        const std::string stem = name.substr(0, name.size() - 4);
        const auto file = _out / (_language == "en" ? name : stem + "_" + _language + ".png");
        if (engine::WriteScreenshot(file, error)) {
            std::printf("%s\n", file.c_str());
            return true;
        }
        std::fprintf(stderr, "screen_shots: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }

private:
    engine::Engine& _engine;
    std::filesystem::path _out;
    std::string _language;
};

// Takes the pictures in one continuous session, where each step starts from the screen the last
// one left, so the order matters. Returns 0 when every picture was written, otherwise 1.
int Run(engine::Engine& engine, const std::filesystem::path& out, const std::string& language) {
    Shots shots(engine, out, language);
    // Goes in ahead of the first scene load and of the first Resolve from the application
    // container below.
    engine::di::ContextModule::Get()
        .application()
        .AddInstaller<Infrastructure::Development::ForcedLanguageInstaller>(language);
    engine.scenes().LoadScene("Loading");
    if (!shots.UntilGameScene(nullptr)) {
        std::fprintf(stderr, "screen_shots: the game scene did not start\n");
        return 1;
    }
    engine::di::ContextModule::Get()
        .application()
        .container()
        .Resolve<com::velmoor::userprofile::UserProfile>()
        .TryUpdateWallet("Coins", 120);
    shots.Walk(0.8);
    shots.Seconds(0.6);
    bool ok = shots.Write("screen_in_level.png");

    shots.Tap(shots.Top<UI::Windows::GameWindow>()->pauseButton->gameObject());
    shots.Seconds(0.3);
    // Write() stands before ok so that it still runs after an earlier failure; the other way
    // round, && would skip the remaining pictures.
    ok = shots.Write("screen_pause.png") && ok;
    if (auto* pause = shots.Top<UI::Windows::PauseWindow>()) shots.Tap(pause->settingsButton->gameObject());
    shots.Seconds(0.3);
    ok = shots.Write("settings_window.png") && ok;
    if (auto* settings = shots.Top<UI::Windows::SettingsWindow>()) {
        shots.Tap(settings->resetButton->gameObject());
        shots.Seconds(0.3);
        ok = shots.Write("settings_reset_question.png") && ok;
        // Cancel answers the question without resetting anything, then back leaves the settings,
        // so the pause window is on top again for the resume tap below.
        shots.Tap(settings->cancelResetButton->gameObject());
        shots.Tap(settings->backButton->gameObject());
    }
    if (auto* pause = shots.Top<UI::Windows::PauseWindow>()) shots.Tap(pause->resumeButton->gameObject());

    // A two-star time, then the win: the victory window opens 2 s later.
    auto& stars = shots.Game().Resolve<Game::Levels::Stars::ILevelStarsService>();
    const auto& config = *stars.GetConfig();
    auto& timer = shots.Game().Resolve<Game::Levels::Times::ILevelTimeService>();
    // Takes off the time played so far, so the AddTime() below sets the clock instead of adding to
    // it. With limits of 20 s and 40 s, say, it would read (20 + 40) / 2 = 30 s, too slow for
    // three stars and in time for two.
    timer.RemoveTime(timer.CurrentTime());
    timer.AddTime((config.GetSeconds(3) + config.GetSeconds(2)) / 2);
    shots.Seconds(0.1);
    shots.Game().Resolve<engine::di::SignalBus>().Fire<VictoryLevelSignal>();
    // Stops on the first frame that has the window, so the 1.35 s below count from its opening and
    // not from the signal. It gives up after 300 frames, 5 s.
    for (int frame = 0; frame < 300 && !shots.Top<UI::Windows::VictoryWindow>(); ++frame)
        shots.Seconds(kFrame);
    shots.Seconds(1.35);  // the second star at the top of its bounce, its caption fading in
    ok = shots.Write("screen_victory_two_stars.png") && ok;

    // Remembered before the signal: without it UntilGameScene() could accept the level that is
    // about to be replaced.
    engine::Scene* old = engine.scenes().activeScene();
    shots.Game().Resolve<engine::di::SignalBus>().Fire<RestartLevelSignal>();
    if (!shots.UntilGameScene(old)) return 1;
    shots.Seconds(0.5);
    shots.Game().Resolve<engine::di::SignalBus>().Fire<FailLevelSignal>();
    shots.Seconds(3.5);  // "No, thanks" has faded in
    ok = shots.Write("screen_fail.png") && ok;
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "docs";
    // The last argument 0 keeps a driver already set in the environment. It has to come before the
    // window opens, when SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // A data folder of its own, named by process id, keeps saved progress out of the pictures and
    // parallel runs apart.
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("lanternfall-shots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    int result = 1;
    {
        std::string error;
        int width = 540, height = 960;
        // Both numbers must be read: "720x1280" gives 2 and passes, "720" gives 1 and ends with
        // exit code 2.
        if (argc > 4 && std::sscanf(argv[4], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "screen_shots: a size is WIDTHxHEIGHT, not %s\n", argv[4]);
            return 2;
        }
        auto window = engine::Window::Open("screen shots", width, height, error);
        if (!window) {
            std::fprintf(stderr, "screen_shots: no window: %s\n", error.c_str());
            return 1;
        }
        engine::Log::SetConsoleEnabled(false);
        engine::EngineSettings settings;
        settings.dataPath = dataDir;
        settings.assetsPath = argc > 2 ? argv[2] : engine::SourceAssetsDir();
        settings.logToFile = false;
        // The size comes from the window as opened, in drawable pixels, which may differ from the
        // size asked for.
        settings.screenWidth = window->drawableWidth();
        settings.screenHeight = window->drawableHeight();
        engine::Engine engine(settings);
        engine::AssetDatabase::Install(engine);
        engine::di::ContextModule::Get();
        // Needs the GL context that came with the window, so it can't move above Window::Open().
        auto backend = engine::GlGpuBackend::Create(error);
        if (!backend) {
            std::fprintf(stderr, "screen_shots: no renderer: %s\n", error.c_str());
            return 1;
        }
        engine::Renderer::Install(std::move(backend));
        result = Run(engine, out, argc > 3 ? argv[3] : "en");
        // Shut down while the window is still open. The window is declared before the engine, so
        // it is also destroyed after it.
        engine.Shutdown();
    }
    // Runs once the block above has ended the engine. With an error code the removal doesn't
    // throw, and a failed clean-up leaves the exit code as it was.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return result;
}
