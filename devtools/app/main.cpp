// The lanternfall-dev executable: the game with its development tools, the autoplay bot
// (--autoplay), the level plan (--plan), the level run (--level, --watch) and the asset
// validator (--validate). Everything else runs as in the shipped game.
#include <iostream>

#include "app/run/GameRun.h"
#include "devtools/Autoplay/AutoplayBot.h"
#include "devtools/Language/ForcedLanguageInstaller.h"
#include "devtools/LevelRun/LevelRun.h"
#include "devtools/Plan/LevelPlan.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"

namespace {

using Infrastructure::Development::LevelRun;
using Tools::Autoplay::AutoplayBot;

// Checks every asset and reports all problems at once; non-zero when there are any.
int Validate(engine::AssetDatabase& assets) {
    engine::Log::SetConsoleEnabled(false);
    engine::ValidationReport report = engine::ValidateAssets(assets);
    for (const auto& problem : report.problems) std::cerr << problem.ToString() << "\n";
    if (!report.problems.empty()) {
        std::cerr << "lanternfall-dev: " << report.problems.size() << " problem(s) in " << report.files
                  << " asset file(s) under " << assets.root().string() << "\n";
        return 1;
    }
    std::cout << "lanternfall-dev: " << report.files << " asset file(s) valid under "
              << assets.root().string() << "\n";
    return 0;
}

class DevelopmentTools : public app::RunExtension {
public:
    bool ToolMode(const engine::CommandLineOptions& opt) const override { return opt.validate || opt.plan; }

    std::string Check(const engine::CommandLineOptions& opt,
                      const engine::EngineSettings& settings) override {
        if (opt.level) return LevelRun::CheckName(*opt.level, LevelRun::Levels(settings.assetsPath));
        return {};
    }

    std::optional<int> RunTool(const engine::CommandLineOptions& opt,
                               engine::AssetDatabase& assets) override {
        if (opt.validate) return Validate(assets);
        if (opt.plan) {
            engine::Log::SetConsoleEnabled(false);
            return Tools::Plan::LevelPlan::Write(assets, *opt.plan, opt.screenshot.value_or(""), std::cout,
                                                 std::cerr);
        }
        if (opt.autoplay) _bot.emplace(assets.root());
        return std::nullopt;
    }

    void Configure(engine::di::ApplicationContext& app, const engine::CommandLineOptions& opt) override {
        if (opt.level) LevelRun::Configure(app, *opt.level, opt.watch);
        if (opt.language)
            app.AddInstaller<Infrastructure::Development::ForcedLanguageInstaller>(*opt.language);
    }

    std::optional<std::string> FirstScene(const engine::CommandLineOptions& opt) const override {
        if (opt.level) return LevelRun::kFirstScene;
        return std::nullopt;
    }

    std::optional<int> Frame(float dt) override {
        if (!_bot || _bot->finished()) return std::nullopt;
        _bot->Update(dt);
        if (!_bot->finished()) return std::nullopt;
        std::cout << "autoplay: " << _bot->Summary() << std::endl;
        return _bot->state() == AutoplayBot::State::Won ? 0 : 1;
    }

    std::optional<int> Stopped() override {
        if (!_bot || _bot->finished()) return std::nullopt;
        std::cout << "autoplay: " << _bot->Summary() << ", stopped before the end" << std::endl;
        return 1;
    }

private:
    std::optional<AutoplayBot> _bot;
};

}  // namespace

int main(int argc, char** argv) {
    // Static, so main has nothing to clean up: in the browser the frame loop leaves RunGame
    // by a JavaScript exception, and a cleanup here would give back the stack its locals live on.
    static DevelopmentTools tools;
    return app::RunGame(argc, argv, "lanternfall-dev", tools);
}
