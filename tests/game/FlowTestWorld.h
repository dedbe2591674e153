#pragma once
// The real game in a headless world: real assets, the real installers, the loading
// screen first, and an ads service that records what it is asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/Language/ForcedLanguageInstaller.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Graphic.h"
#include "packages/ads/Runtime/Services/IAdsService.h"

namespace flowtest {

// Stands in for the ads module in tests: remembers every request; a rewarded video answers
// with rewardedResult (false: none was ready).
class RecordingAdsService : public com::velmoor::ads::Runtime::Services::IAdsService {
public:
    void Initialize() override {}
    void Dispose() override {}
    void ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) override {
        interstitials.push_back(placement);
        callback(false);
    }
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override {
        rewarded.push_back(placement);
        callback(rewardedResult);
    }
    bool rewardedResult = false;
    std::vector<std::string> interstitials;
    std::vector<std::string> rewarded;
};

class TestAdsInstaller : public engine::di::Installer {
public:
    explicit TestAdsInstaller(RecordingAdsService& ads) : _ads(ads) {}
    void InstallBindings(engine::di::DiContainer& c) override {
        c.Bind<com::velmoor::ads::Runtime::Services::IAdsService>().FromInstance(_ads);
    }

private:
    RecordingAdsService& _ads;
};

// The saves go to dataDir when one is given, so a second world can read what the first kept.
inline engine::EngineSettings GameSettings(const std::filesystem::path& dataDir = {}) {
    engine::EngineSettings settings;
    settings.assetsPath = engine::SourceAssetsDir();
    settings.dataPath = dataDir;
    return settings;
}

class FlowWorld {
public:
    // language: the one the game speaks whatever the machine's locale ("" follows the
    // saves and the locale, as a player's start does).
    explicit FlowWorld(const std::filesystem::path& dataDir = {}, const std::string& language = "en")
        : world(GameSettings(dataDir)) {
        engine::Screen::SetSize(1080, 1920);
        engine::WallClock::SetOverride(1'000'000);
        auto& app = engine::di::ContextModule::Get().application();
        // A recording stand-in answers the level commands' ad requests.
        app.SkipProjectInstaller("AdsServiceInstaller");
        app.SkipProjectInstaller("AdsBootstrapInstaller");
        app.AddInstaller<TestAdsInstaller>(ads);
        if (!language.empty())
            app.AddInstaller<Infrastructure::Development::ForcedLanguageInstaller>(language);
    }
    ~FlowWorld() { engine::Screen::SetSize(540, 960); }

    // Opens "Loading" and steps until the game scene has started its level.
    void Boot() {
        world.scenes().LoadScene("Loading");
        StepUntilGameScene(nullptr);
    }
    // Steps until a game scene other than previous is active and started (at most 5 s).
    void StepUntilGameScene(const engine::Scene* previous) {
        for (int i = 0; i < 300; ++i) {
            world.Step();
            engine::Scene* s = world.scenes().activeScene();
            if (s && s != previous && s->name() == "Game" && !world.scenes().pendingLoad()) return;
        }
        ADD_FAILURE() << "the game scene did not start";
    }
    engine::Scene& scene() { return world.activeScene(); }
    engine::di::DiContainer& game() {
        return engine::di::ContextModule::Get().FindSceneContext(scene())->container();
    }
    engine::di::DiContainer& app() { return engine::di::ContextModule::Get().application().container(); }

    // Presses the joystick area in the lower part of the screen and drags upward.
    void Drag() {
        auto& input = engine::input::InputSystem::Get();
        input.Queue(
            engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 0, {540, 500}));
        world.Step();
        input.Queue(
            engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerMove, 0, {540, 620}));
        world.Step();
        input.Queue(
            engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerUp, 0, {540, 620}));
        world.Step();
    }

    // A tap (press, then release a frame later) at the centre of a UI object on screen.
    void Click(engine::GameObject& target) {
        const engine::Vector2 at = engine::ui::RectTransformOf(target).screenRect().center();
        auto& input = engine::input::InputSystem::Get();
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 1, at));
        world.Step();
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerUp, 1, at));
        world.Step();
    }

    engine::testing::HeadlessWorld world;
    RecordingAdsService ads;
};

}  // namespace flowtest
