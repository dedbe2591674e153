#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "sdk/mediation/MediationCallbacks.h"
#include "sdk/mediation/MediationConfig.h"

namespace sdk::mediation {

class SandboxAdView;

enum class AdFormat { Interstitial, Rewarded };

// The ad-mediation SDK, reached through static calls as the real one is. Its state belongs
// to the running engine. Loads and shows are sandboxed: fill, latency and display failures
// follow the configuration with seeded randomness, and a shown ad is a full-screen overlay
// on the persistent scene (drawn above every canvas, swallowing input) that plays for its
// configured time on the unscaled clock. Opening an ad takes the game's focus away and
// closing it gives it back. Headless runs close an ad by themselves once its time is up;
// with a window the player closes it.
class MediationSdk {
public:
    // Kept inside the SDK; never logged or written.
    static void SetSdkKey(const std::string& sdkKey);
    // Reports OnSdkInitializedEvent once, after the configured delay. Without a key the SDK
    // stays uninitialised.
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);

    static MediationCallbacks& Callbacks();
    // The same, for subscribers that may outlive the engine's SDK state.
    static std::weak_ptr<MediationCallbacks> CallbacksHandle();

    // Behaviour for this run; without a call, assets/configs/sdk/Mediation.json or the
    // defaults. Tests change the returned object to drive the SDK.
    static MediationConfig& Config();
    static void Configure(std::shared_ptr<MediationConfig> config);

    // The ad on screen, as the player (or a test) sees it.
    static bool IsShowingAd();
    static std::optional<AdFormat> ShownAdFormat();
    // Whole seconds left to play, rounded up; 0 when none is shown or its time is up.
    static int SecondsLeft();
    static bool CanClose();
    // The player taps the ad: reports a click. False when no ad is shown.
    static bool ClickShownAd();
    // The player closes the ad: false when none is shown or an interstitial's close delay
    // has not passed. A rewarded ad closed before its time is up grants nothing.
    static bool CloseShownAd();
};

// The per-engine state behind MediationSdk.
class MediationSdkState final : public engine::EngineModule {
public:
    explicit MediationSdkState(engine::Engine& engine);
    ~MediationSdkState() override;
    static MediationSdkState& Get();

    MediationConfig& config() const;
    void SetConfig(std::shared_ptr<MediationConfig> config);

    void SetKey(const std::string& key) { _sdkKey = key; }
    void Initialize();
    bool initialized() const { return _initialized; }

    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;

    bool showing() const { return _shown.has_value(); }
    std::optional<AdFormat> shownFormat() const;
    int SecondsLeft() const;
    bool CanClose() const;
    bool Click();
    bool Close();

    // Shared so that late subscribers can tell it is gone.
    std::shared_ptr<MediationCallbacks> callbacksHandle = std::make_shared<MediationCallbacks>();
    MediationCallbacks& callbacks = *callbacksHandle;

private:
    struct Pending {
        double due;  // unscaled seconds
        std::function<void()> fire;
    };
    struct ShownAd {
        AdFormat format;
        std::string adUnitId;
        AdDetails details;
        double startedAt;
        bool rewardGranted = false;
    };

    void Schedule(double delayMs, std::function<void()> fire);
    void Pump();
    void Tick();
    bool Roll(float probability);
    double Elapsed() const;
    double DurationMs() const;
    void GrantReward();
    AdDetails DetailsFor(AdFormat format, const std::string& adUnitId);
    void OpenView();
    void CloseView();
    void RaiseLoaded(AdFormat format, const std::string& adUnitId, const AdDetails& details);
    void RaiseLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error);
    void RaiseDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error,
                            const AdDetails& details);

    engine::Engine& _engine;
    mutable std::shared_ptr<MediationConfig> _config;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    std::optional<engine::Random> _random;
    std::map<std::string, AdDetails> _readyInterstitials;
    std::map<std::string, AdDetails> _readyRewarded;
    std::vector<Pending> _pending;
    std::optional<ShownAd> _shown;
    engine::Ref<SandboxAdView> _view;
    int _creativeCounter = 0;
};

}  // namespace sdk::mediation
