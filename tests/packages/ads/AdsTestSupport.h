/*
 * Builds a running application context around the ads module so that a test can drive ads frame by
 * frame and read back what was reported. An AdsRun sets both SDK configurations, adds its
 * installers, then builds the context; from there its accessors resolve services from the
 * container. A test normally calls StartAndLoad, requests an ad, calls PlayToEnd and looks at
 * Events. The LoadedLevel object and the two configs are shared by pointer between the run and the
 * test, so the level can be changed while the context is alive. The free functions at the end turn
 * analytics lines into short strings for comparison.
 */
#pragma once
// A run of the game's application context with the advertising module over the sandbox SDK:
// the real installers, the profile and the ads record on disk, the analytics files read back.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Infrastructure/AdsBootstrapInstaller.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/ads/Runtime/Installers/AdsServiceInstaller.h"
#include "packages/ads/Runtime/Services/IAdsService.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/savesystem/Runtime/Installer/SaveSystemInstaller.h"
#include "packages/userprofile/UserProfile.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/packages/analytics/AnalyticsTestSupport.h"

namespace ads_test {

using com::velmoor::ads::Runtime::AdsModuleConfig;
using com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider;
using com::velmoor::ads::Runtime::Data::AdsDataContainer;
using com::velmoor::ads::Runtime::Services::IAdsService;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using sdk::mediation::MediationConfig;
using sdk::mediation::MediationSdk;
using Json = analytics_test::Json;

constexpr const char* kInterUnit = "test-inter-unit";
constexpr const char* kRewardedUnit = "test-rewarded-unit";
constexpr const char* kSdkKey = "secret-sdk-key-42";

// Stands in for the level loader.
class LoadedLevel : public ILevelAnalyticsDataProvider {
public:
    // Both getters read the public fields at the time of the call, so a test can switch level
    // between two ads without rebuilding the context.
    bool RandomLevel() const override { return random; }
    int32_t LoadedLevelNumber() const override { return number; }
    bool random = false;
    int32_t number = 0;
};

struct ProfileInstaller : engine::di::Installer {
    explicit ProfileInstaller(std::shared_ptr<LoadedLevel> loaded) : level(std::move(loaded)) {}
    void InstallBindings(engine::di::DiContainer& c) override {
        c.Install<com::velmoor::savesystem::Runtime::Installer::SaveSystemInstaller>();
        // The factory resolves DataContainer from the container, which is why this installer also
        // installs the save system. AsSingle makes later resolves return the same profile.
        c.Bind<UserProfile>()
            .FromMethod([](engine::di::DiContainer& container) {
                return std::make_shared<UserProfile>(container.Resolve<DataContainer>());
            })
            .AsSingle();
        // Binds the very object the run holds, not a new one, so a change to AdsRun::level shows
        // through the interface.
        c.Bind<ILevelAnalyticsDataProvider>().FromInstance(level);
    }
    std::shared_ptr<LoadedLevel> level;
};

// Returns a fresh object per call, so a test can change fields before passing it to AdsRun without
// affecting other runs.
inline std::shared_ptr<AdsModuleConfig> TestAdsConfig() {
    auto c = std::make_shared<AdsModuleConfig>();
    c->AdapterSdkKey = kSdkKey;
    c->InterstitialAdUnitId = kInterUnit;
    c->RewardedAdUnitId = kRewardedUnit;
    c->timeBetweenInterstitials = 30;
    c->adsStartedLevel = 0;
    c->interstitialModuleEnabled = true;
    c->rewardedModuleEnabled = true;
    return c;
}

// Instant SDK; ads play 1 s (interstitial, closable after 0.5 s) and 2 s (rewarded).
inline std::shared_ptr<MediationConfig> TestSdkConfig() {
    auto c = std::make_shared<MediationConfig>();
    c->initDelayMs = 0;
    c->loadLatencyMs = 0;
    c->interstitialDurationMs = 1000;
    c->interstitialCloseDelayMs = 500;
    c->rewardedDurationMs = 2000;
    return c;
}

inline engine::EngineSettings SettingsFor(const std::filesystem::path& dataDir) {
    engine::EngineSettings settings;
    settings.dataPath = dataDir;
    return settings;
}

// Member order matters here: world is declared first, so it is constructed before the body touches
// the context module, and it is destroyed last. The level has a default initialiser and is
// therefore ready when the body passes it to ProfileInstaller.
struct AdsRun {
    explicit AdsRun(std::shared_ptr<AdsModuleConfig> config = TestAdsConfig(),
                    const std::filesystem::path& dataDir = {},
                    std::shared_ptr<MediationConfig> mediationConfig = TestSdkConfig())
        : world(SettingsFor(dataDir)), adsConfig(std::move(config)), sdkConfig(std::move(mediationConfig)) {
        // Both SDK configurations are set before the context is built, since building it can start
        // the SDKs. A delay of 0 keeps the social SDK from adding waiting time to ads tests.
        analytics_test::ConfigureSocial(0);
        MediationSdk::Configure(sdkConfig);
        auto& app = engine::di::ContextModule::Get().application();
        app.UseProjectInstallers(false);  // these runs compose their own application context
        app.AddInstaller<ProfileInstaller>(level);
        analytics_test::AddAnalyticsModule(app);
        app.AddInstaller<com::velmoor::ads::Runtime::Installers::AdsServiceInstaller>(adsConfig);
        app.AddInstaller<Infrastructure::AdsBootstrapInstaller>();
        // Comes last because the installers added above have to be registered before the bindings
        // are made.
        engine::di::ContextModule::Get().BuildApplicationContext();
    }
    // Looks the container up on every call instead of keeping a reference from the constructor.
    engine::di::DiContainer& container() {
        return engine::di::ContextModule::Get().application().container();
    }
    IAdsService& ads() { return container().Resolve<IAdsService>(); }
    UserProfile& profile() { return container().Resolve<UserProfile>(); }
    AdsDataContainer& adsData() { return container().Resolve<DataContainer>().Get<AdsDataContainer>(); }
    // Defined below the struct because it calls AdEvents, which is declared later.
    std::vector<Json> Events();

    // The bootstrapper's first frame starts the SDK; the next frames bring it up and load.
    void StartAndLoad() { world.StepFrames(3); }
    // Steps until no ad is on screen (headless ads end by themselves), then one more frame
    // for the hidden callback.
    void PlayToEnd() {
        // The limit of 600 frames keeps a test from hanging on an ad that does not end; in that
        // case the function returns with the ad still showing. With no ad on screen the loop is
        // skipped and just the single extra frame runs.
        for (int i = 0; i < 600 && MediationSdk::IsShowingAd(); ++i) world.Step();
        world.Step();
    }

    engine::testing::HeadlessWorld world;
    std::shared_ptr<LoadedLevel> level = std::make_shared<LoadedLevel>();
    std::shared_ptr<AdsModuleConfig> adsConfig;
    std::shared_ptr<MediationConfig> sdkConfig;
};

// Records the answers a request gets.
struct Answers {
    std::vector<bool> values;
    std::function<void(bool)> Callback() {
        // The callback captures this, so the Answers object must stay in place and outlive any
        // request that holds the callback.
        return [this](bool v) { values.push_back(v); };
    }
};

// The ad events among the app-metrics lines, in order (ad events wait in the SDK's buffer).
inline std::vector<Json> AdEvents(engine::di::DiContainer& container) {
    // Forces buffered events into the file before reading it. This makes reading a side effect:
    // events that were still waiting are sent from here on.
    container.Resolve<sdk::appmetrics::AppMetrica>().SendEventsBuffer();
    std::vector<Json> out;
    for (const Json& line : analytics_test::AppMetricsLines()) {
        const std::string name = line["event"];
        // Matches names such as "inter_ads_started" or "video_ads_started" and leaves out
        // "level_start".
        if (name.find("_ads_") != std::string::npos) out.push_back(line);
    }
    return out;
}

inline std::vector<Json> AdsRun::Events() {
    return AdEvents(container());
}

// Joins name and result with a colon: an event "video_ads_started" with the result "ok" becomes
// "video_ads_started:ok". The result value has to be a JSON string, otherwise get throws.
inline std::vector<std::string> Results(const std::vector<Json>& events) {
    std::vector<std::string> out;
    for (const Json& e : events)
        out.push_back(e["event"].get<std::string>() + ":" +
                      e["parameters"]["result"]["value"].get<std::string>());
    return out;
}

inline std::string Result(const Json& line) {
    return line["parameters"]["result"]["value"];
}

}  // namespace ads_test
