// The autoplay bot's headless run of every level of the level order, as ./test pays for it:
// per level, the wall time from a fresh engine to the win (boot, level load, navigation
// bake, the bot's play at 1/60 s per frame as fast as the machine goes). The level's
// winning time and stars are reported as counters; a level the bot does not win is an error.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/Autoplay/AutoplayBot.h"
#include "devtools/LevelRun/LevelRun.h"
#include "engine/core/Screen.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using Tools::Autoplay::AutoplayBot;

// The names in the level order asset, in order.
std::vector<std::string> LevelOrder() {
    std::ifstream in(std::string(engine::SourceAssetsDir()) + "/configs/LevelsOrderConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto list = s.find("\"levelsOrder\"");
    std::vector<std::string> levels;
    if (list == std::string::npos) return levels;
    const std::string body = s.substr(list, s.find(']', list) - list);
    const std::regex name("\"(Level_[0-9A-Za-z_]+)\"");
    for (std::sregex_iterator it(body.begin(), body.end(), name), end; it != end; ++it)
        levels.push_back((*it)[1]);
    return levels;
}

void BM_AutoplayLevel(benchmark::State& state, const std::string& level) {
    float winningTime = 0;
    int stars = 0;
    for (auto _ : state) {
        engine::EngineSettings settings;
        settings.assetsPath = engine::SourceAssetsDir();
        settings.screenWidth = 540;
        settings.screenHeight = 960;
        engine::testing::HeadlessWorld world(settings);
        engine::di::ContextModule& contexts = engine::di::ContextModule::Get();
        Infrastructure::Development::LevelRun::Configure(contexts.application(), level, false);
        world.scenes().LoadScene(Infrastructure::Development::LevelRun::kFirstScene);
        AutoplayBot bot(engine::SourceAssetsDir());
        for (int frame = 0; frame < 60 * 600 && !bot.finished(); ++frame) {
            bot.Update(1 / 60.0f);
            world.Step(1 / 60.0);
        }
        if (bot.state() != AutoplayBot::State::Won) {
            state.SkipWithError(bot.Summary().c_str());
            return;
        }
        winningTime = bot.winningTime();
        stars = bot.stars();
    }
    state.counters["winning_s"] = winningTime;
    state.counters["stars"] = stars;
}

const bool registered = [] {
    for (const std::string& level : LevelOrder())
        benchmark::RegisterBenchmark(("BM_Autoplay/" + level).c_str(), BM_AutoplayLevel, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
