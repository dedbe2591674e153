#pragma once
// The real game in a development run of one watched level, over a copy of the assets in a
// temporary folder that the tests edit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <btBulletDynamicsCommon.h>
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"

#include "devtools/LevelRun/LevelRun.h"
#include "devtools/LevelRun/LevelWatcher.h"
#include "engine/core/SourceTree.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/HeadlessWorld.h"
#include "packages/userprofile/UserProfile.h"
#include "tests/game/FlowTestWorld.h"

namespace watchtest {

namespace fs = std::filesystem;

// A copy of the game's assets, removed with it.
class AssetsCopy {
public:
    AssetsCopy() {
        static int counter = 0;
        _path = fs::temp_directory_path() /
                ("lanternfall-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(_path);
        fs::copy(engine::SourceAssetsDir(), _path, fs::copy_options::recursive);
    }
    ~AssetsCopy() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a reload could leave behind: live objects (templates included), the physics
// bodies of the running scene, and subscriptions to events that outlive a scene.
struct Census {
    int64_t objects = 0;
    int bodies = 0;
    size_t subscriptions = 0;
    bool operator==(const Census&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.objects << " objects, " << c.bodies << " bodies, " << c.subscriptions << " subscriptions";
}

class WatchedLevelWorld {
public:
    static engine::EngineSettings SettingsFor(const fs::path& assets) {
        engine::EngineSettings settings;
        settings.assetsPath = assets;
        return settings;
    }

    // prepare may add or change files of the assets copy before the game starts.
    explicit WatchedLevelWorld(const std::string& level = "Level_1",
                               const std::function<void(const fs::path&)>& prepare = {})
        : world(SettingsFor(assets.path())) {
        if (prepare) prepare(assets.path());
        engine::Screen::SetSize(1080, 1920);
        auto& app = engine::di::ContextModule::Get().application();
        app.SkipProjectInstaller("AdsServiceInstaller");
        app.SkipProjectInstaller("AdsBootstrapInstaller");
        app.AddInstaller<flowtest::TestAdsInstaller>(ads);
        Infrastructure::Development::LevelRun::Configure(app, level, /*watch=*/true);
        world.scenes().LoadScene("Game");
        world.StepFrames(3);
    }
    ~WatchedLevelWorld() { engine::Screen::SetSize(540, 960); }

    fs::path File(const std::string& relative) const { return assets.path() / relative; }
    // Writes the file as most editors save: a new file renamed over the old one.
    void Save(const std::string& relative, const std::string& text, bool byRename = true) const {
        const fs::path target = File(relative);
        const fs::path written = byRename ? fs::path(target.string() + ".tmp~") : target;
        std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
        if (byRename) fs::rename(written, target);
    }
    // Replaces the first occurrence of from; fails the test when there is none.
    void Edit(const std::string& relative, const std::string& from, const std::string& to,
              bool byRename = true) const {
        std::string text = ReadFile(File(relative));
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << relative << " has no '" << from << "'";
        Save(relative, text.replace(at, from.size(), to), byRename);
    }

    engine::Scene& scene() { return world.activeScene(); }
    engine::di::DiContainer& app() { return engine::di::ContextModule::Get().application().container(); }
    Infrastructure::Development::LevelWatcher& watcher() {
        return app().Resolve<Infrastructure::Development::LevelWatcher>();
    }

    // Steps up to seconds of game time; true as soon as a new game scene has started and
    // its transition has ended.
    bool StepUntilReloaded(double seconds) {
        engine::Scene* before = &scene();
        const int frames = static_cast<int>(seconds / engine::testing::HeadlessWorld::kFrame);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            engine::Scene* now = world.scenes().activeScene();
            if (now && now != before && now->name() == "Game" && !world.scenes().pendingLoad()) {
                world.StepFrames(12);  // past the fade-out and the destroy phase of the old scene
                return true;
            }
        }
        return false;
    }

    Census Count() {
        Census c;
        c.objects = engine::Object::LiveCount();
        c.bodies = engine::PhysicsWorld::Of(scene()).bullet().getNumCollisionObjects();
        auto& scenes = world.scenes();
        auto& input = engine::input::InputSystem::Get();
        auto& profile = app().Resolve<com::velmoor::userprofile::UserProfile>();
        c.subscriptions =
            scenes.sceneCreated.Count() + scenes.sceneStarted.Count() + scenes.sceneUnloading.Count() +
            scenes.sceneUnloaded.Count() + world.engine().shutdown.Count() + input.pointerEvent.Count() +
            input.keyEvent.Count() + profile.OnWalletUpdate.Count() + profile.OnInventoryUpdated.Count();
        return c;
    }

    AssetsCopy assets;
    engine::testing::HeadlessWorld world;
    flowtest::RecordingAdsService ads;
};

}  // namespace watchtest
