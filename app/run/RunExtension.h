#pragma once
// What a program adds to the game's run (app/run/GameRun.h): the development program's
// tools come in through one.
#include <optional>
#include <string>

#include "engine/platform/CommandLine.h"

namespace engine {
class AssetDatabase;
struct EngineSettings;
}  // namespace engine
namespace engine::di {
class ApplicationContext;
}

namespace app {

// What a program adds to the game's run. Every step has a default that adds nothing: the
// shipped game runs with none.
class RunExtension {
public:
    virtual ~RunExtension() = default;
    // Whether the options ask for a tool mode, which needs no display and writes no log file.
    virtual bool ToolMode(const engine::CommandLineOptions&) const { return false; }
    // What is wrong with the options, before the engine starts; empty when nothing.
    virtual std::string Check(const engine::CommandLineOptions&, const engine::EngineSettings&) { return {}; }
    // Runs a tool in place of the game once the assets are there: its exit status, or
    // none to play.
    virtual std::optional<int> RunTool(const engine::CommandLineOptions&, engine::AssetDatabase&) {
        return std::nullopt;
    }
    // Before the first scene loads: installers of its own in the application context.
    virtual void Configure(engine::di::ApplicationContext&, const engine::CommandLineOptions&) {}
    // The scene to start in when the command line names none; none for the loading screen.
    virtual std::optional<std::string> FirstScene(const engine::CommandLineOptions&) const {
        return std::nullopt;
    }
    // Each frame, before the engine's: an exit status once the extension's own run has ended
    // (the frame it ends in only).
    virtual std::optional<int> Frame(float /*dt*/) { return std::nullopt; }
    // When the run stops: an exit status if the extension's own run had not ended.
    virtual std::optional<int> Stopped() { return std::nullopt; }
};

}  // namespace app
