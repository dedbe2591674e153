// The lanternfall executable, the game as it ships: the game's run with nothing added. The
// development options belong to lanternfall-dev (docs/game.md).
#include "app/run/GameRun.h"

namespace {

class ShippedGame : public app::RunExtension {
public:
    std::string Check(const engine::CommandLineOptions& opt, const engine::EngineSettings&) override {
        const char* option = opt.autoplay   ? "--autoplay"
                             : opt.plan     ? "--plan"
                             : opt.level    ? "--level"
                             : opt.watch    ? "--watch"
                             : opt.validate ? "--validate"
                             : opt.language ? "--language"
                                            : nullptr;
        if (!option) return {};
        return std::string(option) + " is a development option: run lanternfall-dev, the game with its tools";
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Static, so main has nothing to clean up: in the browser the frame loop leaves RunGame
    // by a JavaScript exception, and a cleanup here would give back the stack its locals live on.
    static ShippedGame game;
    return app::RunGame(argc, argv, "lanternfall", game);
}
