#pragma once
// The game's run from its command line to its last frame, shared by the shipped game and
// the development program, which adds its tools through a RunExtension.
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

// The whole run: parses args, plays, and returns the exit status. program names the
// executable in messages and in --help.
int RunGame(int argc, char** argv, const char* program, RunExtension& extension);

}  // namespace app
