#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

// A headless engine on a manual clock for tests: a fresh data folder, the log captured,
// the wall clock pinned, frames stepped by hand.
class HeadlessWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit HeadlessWorld(EngineSettings settings = {});
    ~HeadlessWorld();

    Engine& engine() { return *_engine; }
    SceneManager& scenes() { return _engine->scenes(); }
    Scene& activeScene() { return *_engine->scenes().activeScene(); }
    LogCapture& log() { return _log; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    void Step(double dt = kFrame) { _engine->Frame(dt); }
    void StepFrames(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }
    // Steps whole frames of dt until at least seconds have passed.
    void StepSeconds(double seconds, double dt = kFrame);

    // Registers a scene built by code, loads it and steps one frame so it is active.
    Scene& LoadScene(const std::string& name, std::function<void(Scene&)> build);

private:
    std::filesystem::path _dataDir;
    LogCapture _log;
    std::unique_ptr<Engine> _engine;
};

}  // namespace engine::testing
