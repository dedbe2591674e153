// Soak run of the real game, headless: boots through the loading screen, then restarts the
// level the way the game does (RestartLevelSignal on the game scene's signal bus) many times
// in one process, and prints the resident memory after the first 100 restarts and at the end.
//   level_soak [RESTARTS] [ASSETS]     defaults: 10000 and the source tree's assets
// Exits non-zero when a restart does not bring a new game scene.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/render/GpuBackend.h"
#include "engine/render/Renderer.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Resident set size of this process, in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int restarts = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (restarts < 1) {
        std::fprintf(stderr, "usage: level_soak [RESTARTS >= 1] [ASSETS]\n");
        return 2;
    }
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("lanternfall-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);

    int result = 0;
    {
        engine::Log::SetConsoleEnabled(false);
        engine::EngineSettings settings;
        settings.headless = true;
        settings.dataPath = dataDir;
        settings.assetsPath = argc > 2 ? argv[2] : engine::SourceAssetsDir();
        settings.logToFile = false;
        engine::Engine engine(settings);
        engine::AssetDatabase::Install(engine);
        engine::di::ContextModule::Get();
        engine::Renderer::Install(std::make_unique<engine::NullGpuBackend>());

        // Counts game scenes that have started; a restart is done when the count moves on.
        int gameScenes = 0;
        const engine::EventToken started = engine.scenes().sceneStarted.Subscribe([&](engine::Scene& scene) {
            if (scene.name() == "Game") ++gameScenes;
        });
        auto stepUntilGameScene = [&](int count) {
            for (int frame = 0; frame < 600; ++frame) {
                if (gameScenes >= count && !engine.scenes().pendingLoad()) return true;
                engine.Frame(kFrame);
            }
            return false;
        };

        engine.scenes().LoadScene("Loading");
        if (!stepUntilGameScene(1)) {
            std::fprintf(stderr, "level_soak: the game scene did not start\n");
            result = 1;
        }
        long afterFirst100 = 0;
        for (int restart = 1; result == 0 && restart <= restarts; ++restart) {
            engine::Scene& scene = *engine.scenes().activeScene();
            auto* context = engine::di::ContextModule::Get().FindSceneContext(scene);
            context->container()
                .Resolve<engine::di::SignalBus>()
                .Fire<Infrastructure::Signals::RestartLevelSignal>();
            if (!stepUntilGameScene(restart + 1)) {
                std::fprintf(stderr, "level_soak: restart %d did not bring a new game scene\n", restart);
                result = 1;
                break;
            }
            if (restart == 100 || restart == restarts) {
                const long rss = ResidentKiB();
                if (restart == 100) afterFirst100 = rss;
                std::printf("resident after %d restarts: %ld KiB", restart, rss);
                if (restart != 100 && afterFirst100 > 0)
                    std::printf(" (%+ld KiB since 100)", rss - afterFirst100);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
        engine.scenes().sceneStarted.Unsubscribe(started);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return result;
}
