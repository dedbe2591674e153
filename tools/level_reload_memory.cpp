// Measures resident memory across watched reloads of one level: a development run of
// Level_1 over a copy of the assets, headless on the manual clock, whose level file is
// saved 100 times (each save reloads the game scene). Prints the resident set after a
// warm-up of 10 reloads and after the last, and exits 1 when it grew by more than 1 MiB.
//
//   ./build/release/tools/level_reload_memory [--assets DIR] [--reloads N]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "devtools/LevelRun/LevelRun.h"
#include "devtools/LevelRun/LevelWatcher.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWarmUp = 10;
constexpr long kLimitKiB = 1024;

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Saves the level with another reward, the way editors do: a new file renamed over it.
bool SaveWithReward(const fs::path& level, int from, int to) {
    std::string text = Read(level);
    const std::string was = "\"amount\": " + std::to_string(from);
    const size_t at = text.find(was);
    if (at == std::string::npos) return false;
    text.replace(at, was.size(), "\"amount\": " + std::to_string(to));
    const fs::path written = level.string() + ".tmp~";
    std::ofstream(written, std::ios::binary) << text;
    fs::rename(written, level);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path source = engine::SourceAssetsDir();
    int reloads = 100;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--assets")
            source = argv[i + 1];
        else if (option == "--reloads")
            reloads = std::max(kWarmUp + 1, std::atoi(argv[i + 1]));
    }
    const fs::path assets = fs::temp_directory_path() / ("lanternfall-reload-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::copy(source, assets, fs::copy_options::recursive);
    const fs::path level = assets / "resources" / "levels" / "Level_1.json";

    int status = 0;
    {
        engine::EngineSettings settings;
        settings.assetsPath = assets;
        engine::testing::HeadlessWorld world(settings);
        engine::Screen::SetSize(1080, 1920);
        auto& app = engine::di::ContextModule::Get().application();
        Infrastructure::Development::LevelRun::Configure(app, "Level_1", /*watch=*/true);
        world.scenes().LoadScene("Game");
        world.StepFrames(3);
        auto& watcher = app.container().Resolve<Infrastructure::Development::LevelWatcher>();

        long warmKiB = 0;
        int64_t warmObjects = 0;
        int reward = 50;
        for (int n = 1; n <= reloads; ++n) {
            if (!SaveWithReward(level, reward, reward + 1)) {
                std::cerr << "level_reload_memory: Level_1 has no reward amount " << reward << "\n";
                return 2;
            }
            ++reward;
            // A second of game time: the reload, its transition and the old scene's end.
            for (int frame = 0; frame < 60 && watcher.ReloadCount() < n; ++frame) world.Step();
            world.StepFrames(20);
            if (watcher.ReloadCount() != n) {
                std::cerr << "level_reload_memory: save " << n << " did not reload the level\n";
                return 2;
            }
            if (n == kWarmUp) {
                warmKiB = ResidentKiB();
                warmObjects = engine::Object::LiveCount();
            }
        }
        const long endKiB = ResidentKiB();
        const long growth = endKiB - warmKiB;
        std::printf("resident after %d reloads: %ld KiB; after %d: %ld KiB; growth %+ld KiB (limit %ld)\n",
                    kWarmUp, warmKiB, reloads, endKiB, growth, kLimitKiB);
        std::printf("live objects after %d reloads: %lld; after %d: %lld\n", kWarmUp,
                    static_cast<long long>(warmObjects), reloads,
                    static_cast<long long>(engine::Object::LiveCount()));
        status = growth > kLimitKiB ? 1 : 0;
        engine::Screen::SetSize(540, 960);
    }
    fs::remove_all(assets);
    return status;
}
