/*
 * Runs an engine without a window for tests and cleans up after it. The constructor picks the data
 * folder and fills in the settings before the engine is built from them, then pins the wall clock
 * and installs the asset database. Tests advance time only through Step.
 */
#include "engine/testing/HeadlessWorld.h"

#include <unistd.h>
#include <atomic>
#include <random>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"

namespace engine::testing {
namespace {
std::filesystem::path FreshTempDir() {
    // The process id separates test runs going on at once and the counter separates worlds within
    // one process. A reused id could find an old folder, so it is emptied first.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("lanternfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

HeadlessWorld::HeadlessWorld(EngineSettings settings) {
    Log::SetConsoleEnabled(false);
    _dataDir = settings.dataPath.empty() ? FreshTempDir() : settings.dataPath;
    settings.dataPath = _dataDir;
    settings.headless = true;
    if (settings.assetsPath.empty()) settings.assetsPath = engine::SourceAssetsDir();
    _engine = std::make_unique<Engine>(settings);
    WallClock::SetOverride(1'700'000'000);
    AssetDatabase::Install(*_engine);
    di::ContextModule::Get();
}

HeadlessWorld::~HeadlessWorld() {
    // The engine goes first, so its shutdown still has the data folder.
    _engine.reset();
    std::error_code ec;
    // Only folders with the generated prefix are deleted; a dataPath under another name is kept.
    if (_dataDir.filename().string().rfind("lanternfall-test-", 0) == 0)
        std::filesystem::remove_all(_dataDir, ec);
}

void HeadlessWorld::StepSeconds(double seconds, double dt) {
    double elapsed = 0;
    // The tolerance absorbs rounding in the sum, so 60 steps of 1/60 count as one second instead
    // of needing a 61st. Partial frames round up: 0.05 s at 0.02 takes three steps.
    while (elapsed + 1e-9 < seconds) {
        Step(dt);
        elapsed += dt;
    }
}

Scene& HeadlessWorld::LoadScene(const std::string& name, std::function<void(Scene&)> build) {
    scenes().Register(name, SceneDescription{nullptr, std::move(build)});
    scenes().LoadScene(name);
    Step();
    return activeScene();
}

}  // namespace engine::testing
