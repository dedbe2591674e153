/*
 * Simulates an ad SDK for one engine: static calls forward to a per-engine state that loads, shows
 * and closes made-up ads. A successful load puts ad details in a ready map, showing moves them
 * into the single shown slot, and closing empties that slot. Outcomes are not reported directly:
 * they are queued with a due time on the unscaled clock, and a per-frame hook advances the shown
 * ad and then runs what is due. Initialisation needs a key first, and loads fail until it has
 * completed.
 */
#include "sdk/mediation/MediationSdk.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/mediation/SandboxAdView.h"

namespace sdk::mediation {

namespace {

// Binds setting names to the members they fill. As a namespace-scope constant it registers during
// static initialisation, with no call from elsewhere.
const engine::ConfigRegistration<MediationConfig> kConfig("MediationConfig", [](auto& type) {
    type.Field("initDelayMs", &MediationConfig::initDelayMs);
    type.Field("loadLatencyMs", &MediationConfig::loadLatencyMs);
    type.Field("fillRate", &MediationConfig::fillRate);
    type.Field("displayFailureRate", &MediationConfig::displayFailureRate);
    type.Field("seed", &MediationConfig::seed);
    type.Field("interstitialDurationMs", &MediationConfig::interstitialDurationMs);
    type.Field("rewardedDurationMs", &MediationConfig::rewardedDurationMs);
    type.Field("interstitialCloseDelayMs", &MediationConfig::interstitialCloseDelayMs);
    type.Field("rewardLabel", &MediationConfig::rewardLabel);
    type.Field("rewardAmount", &MediationConfig::rewardAmount);
});

const char* FormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "INTER" : "REWARDED";
}

}  // namespace

// The switch has no default, so a compiler can warn when a new code is left out; a value outside
// the enum reaches the last return. The views point at string literals and stay valid for the
// whole run.
std::string_view ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified:
            return "Unspecified";
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case ErrorCode::NoNetwork:
            return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case ErrorCode::SdkNotInitialized:
            return "SdkNotInitialized";
    }
    return "Unspecified";
}

// ---- static facade ----

void MediationSdk::SetSdkKey(const std::string& sdkKey) {
    MediationSdkState::Get().SetKey(sdkKey);
}
void MediationSdk::InitializeSdk() {
    MediationSdkState::Get().Initialize();
}
bool MediationSdk::IsInitialized() {
    return MediationSdkState::Get().initialized();
}
void MediationSdk::LoadInterstitial(const std::string& id) {
    MediationSdkState::Get().Load(AdFormat::Interstitial, id);
}
void MediationSdk::ShowInterstitial(const std::string& id) {
    MediationSdkState::Get().Show(AdFormat::Interstitial, id);
}
bool MediationSdk::IsInterstitialReady(const std::string& id) {
    return MediationSdkState::Get().IsReady(AdFormat::Interstitial, id);
}
void MediationSdk::LoadRewardedAd(const std::string& id) {
    MediationSdkState::Get().Load(AdFormat::Rewarded, id);
}
void MediationSdk::ShowRewardedAd(const std::string& id) {
    MediationSdkState::Get().Show(AdFormat::Rewarded, id);
}
bool MediationSdk::IsRewardedAdReady(const std::string& id) {
    return MediationSdkState::Get().IsReady(AdFormat::Rewarded, id);
}
MediationCallbacks& MediationSdk::Callbacks() {
    return MediationSdkState::Get().callbacks;
}
// Holding the weak pointer does not keep the callbacks alive, so lock it before each use and
// expect null once the state is gone.
std::weak_ptr<MediationCallbacks> MediationSdk::CallbacksHandle() {
    return MediationSdkState::Get().callbacksHandle;
}
MediationConfig& MediationSdk::Config() {
    return MediationSdkState::Get().config();
}
void MediationSdk::Configure(std::shared_ptr<MediationConfig> config) {
    MediationSdkState::Get().SetConfig(std::move(config));
}
bool MediationSdk::IsShowingAd() {
    return MediationSdkState::Get().showing();
}
std::optional<AdFormat> MediationSdk::ShownAdFormat() {
    return MediationSdkState::Get().shownFormat();
}
int MediationSdk::SecondsLeft() {
    return MediationSdkState::Get().SecondsLeft();
}
bool MediationSdk::CanClose() {
    return MediationSdkState::Get().CanClose();
}
bool MediationSdk::ClickShownAd() {
    return MediationSdkState::Get().Click();
}
bool MediationSdk::CloseShownAd() {
    return MediationSdkState::Get().Close();
}

// ---- state ----

MediationSdkState::MediationSdkState(engine::Engine& engine) : _engine(engine) {
    // Callbacks come with the platform's events, before the game's Update.
    engine.AddHook(engine::FramePhase::PlatformEvents, [this] {
        // Tick goes first so that a reward or close it queues without delay is already due when
        // Pump looks, and is reported in the same frame.
        Tick();
        Pump();
    });
}

// Defined here, where the view class is complete; the header only forward-declares it.
MediationSdkState::~MediationSdkState() = default;

// Needs a running engine. The state is created on first use and tied to that engine, so a new
// engine starts uninitialised with no ads loaded.
MediationSdkState& MediationSdkState::Get() {
    engine::Engine& engine = *engine::Engine::Current();
    return engine.GetOrAddModule<MediationSdkState>(engine);
}

// Loads the settings on first use and caches them, so a failed load is logged once and the
// defaults then stay until SetConfig. The cache is mutable because const getters such as CanClose
// come through here.
MediationConfig& MediationSdkState::config() const {
    if (!_config) {
        try {
            _config = engine::Resources::LoadConfig<MediationConfig>(MediationConfig::kAssetPath);
        } catch (const std::exception& e) {
            engine::Log::Error("Mediation SDK: {}; the sandbox runs with its defaults", e.what());
        }
        if (!_config) _config = std::make_shared<MediationConfig>();
    }
    return *_config;
}

// Null means plain defaults, without reading the asset. Dropping the generator makes the next Roll
// start from the new seed; editing the seed on the current object does nothing once a roll has
// been made. Do not keep references from config() across this call.
void MediationSdkState::SetConfig(std::shared_ptr<MediationConfig> config) {
    _config = config ? std::move(config) : std::make_shared<MediationConfig>();
    _random.reset();
}

void MediationSdkState::Initialize() {
    // Covers a repeat during the delay as well as one after it, so the event is queued once.
    if (_initializing || _initialized) return;
    // Returns before the flag is set, so a later call with a key can still succeed.
    if (_sdkKey.empty()) {
        engine::Log::Error("Mediation SDK: no SDK key is set; the SDK stays uninitialised");
        return;
    }
    _initializing = true;
    Schedule(config().initDelayMs, [this] {
        // The flags change before the event, so a handler can start loading ads right away.
        _initializing = false;
        _initialized = true;
        callbacks.OnSdkInitializedEvent.Invoke(AdSdkInitInfo{true, "ZZ"});
    });
}

// Fills and display failures share one generator and take one draw per call, so the same seed,
// rates and order of loads and shows repeat the same outcomes. The comparison is strict: a draw of
// exactly 0.25 against a rate of 0.25 is a miss.
bool MediationSdkState::Roll(float probability) {
    if (!_random) _random.emplace(static_cast<uint32_t>(config().seed));
    return _random->NextDouble() < static_cast<double>(probability);
}

// Advances the counter on each call, so each successful load gets its own creative id:
// sandbox-creative-1, then sandbox-creative-2.
AdDetails MediationSdkState::DetailsFor(AdFormat format, const std::string& adUnitId) {
    return AdDetails{adUnitId, FormatName(format), "Sandbox",
                     "sandbox-creative-" + std::to_string(++_creativeCounter), 0.0};
}

void MediationSdkState::Load(AdFormat format, const std::string& adUnitId) {
    auto& ready = format == AdFormat::Interstitial ? _readyInterstitials : _readyRewarded;
    // A new load gives up the ad already held for this unit, even if that load then fails; the
    // unit is not ready again until a load succeeds.
    ready.erase(adUnitId);
    if (!_initialized) {
        Schedule(0, [this, format, adUnitId] {
            RaiseLoadFailed(format, adUnitId,
                            AdError{ErrorCode::SdkNotInitialized, "The SDK is not initialised"});
        });
        return;
    }
    // Drawn now rather than on arrival, so outcomes follow the order of the calls, whatever the
    // latency.
    const bool fills = Roll(config().fillRate);
    Schedule(config().loadLatencyMs, [this, format, adUnitId, fills] {
        if (!fills) {
            RaiseLoadFailed(format, adUnitId, AdError{ErrorCode::NoFill, "No fill"});
            return;
        }
        // Stored before the event is raised, so a handler can show the ad at once.
        AdDetails details = DetailsFor(format, adUnitId);
        (format == AdFormat::Interstitial ? _readyInterstitials : _readyRewarded)[adUnitId] = details;
        RaiseLoaded(format, adUnitId, details);
    });
}

bool MediationSdkState::IsReady(AdFormat format, const std::string& adUnitId) const {
    const auto& ready = format == AdFormat::Interstitial ? _readyInterstitials : _readyRewarded;
    return ready.count(adUnitId) > 0;
}

// Being refused because another ad is showing or nothing is loaded uses up no ad and makes no
// draw. Before initialisation the result is FullscreenAdNotReady, as no load can have succeeded
// yet.
void MediationSdkState::Show(AdFormat format, const std::string& adUnitId) {
    auto& ready = format == AdFormat::Interstitial ? _readyInterstitials : _readyRewarded;
    // Copies what the callback needs, since the caller's strings may be gone by the time it runs.
    auto failLater = [this, format, adUnitId](ErrorCode code, std::string message, AdDetails details) {
        Schedule(0, [this, format, adUnitId, error = AdError{code, std::move(message)}, details] {
            RaiseDisplayFailed(format, adUnitId, error, details);
        });
    };
    auto it = ready.find(adUnitId);
    if (_shown) return failLater(ErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen", {});
    if (it == ready.end())
        return failLater(ErrorCode::FullscreenAdNotReady, "No ad is loaded for the ad unit", {});
    // Copied before the erase, which invalidates the iterator.
    AdDetails details = it->second;
    ready.erase(it);  // a shown ad is used up, whatever happens next
    if (Roll(config().displayFailureRate))
        return failLater(ErrorCode::AdDisplayFailed, "The ad could not be displayed", details);

    // OpenView reads the shown ad, so the slot is filled first. From here until Close, other shows
    // are refused.
    _shown = ShownAd{format, adUnitId, details, engine::Time::unscaledTime()};
    OpenView();
    _engine.QueueFocusChange(false);
    Schedule(0, [this, format, adUnitId, details] {
        auto& event = format == AdFormat::Interstitial ? callbacks.Interstitial.OnAdDisplayedEvent
                                                       : callbacks.Rewarded.OnAdDisplayedEvent;
        event.Invoke(adUnitId, details);
    });
}

std::optional<AdFormat> MediationSdkState::shownFormat() const {
    if (!_shown) return std::nullopt;
    return _shown->format;
}

// Milliseconds since the ad opened. The unscaled clock keeps counting while game time is paused.
double MediationSdkState::Elapsed() const {
    return _shown ? (engine::Time::unscaledTime() - _shown->startedAt) * 1000.0 : 0.0;
}

// Read from the live settings, so a change during an ad moves its end. With no ad shown it gives
// the interstitial time; callers check for a shown ad first.
double MediationSdkState::DurationMs() const {
    const MediationConfig& c = config();
    return _shown && _shown->format == AdFormat::Rewarded ? c.rewardedDurationMs : c.interstitialDurationMs;
}

int MediationSdkState::SecondsLeft() const {
    if (!_shown) return 0;
    const double left = DurationMs() - Elapsed();
    // Rounds up: 2999 ms into a 5000 ms ad, the 2001 ms left read as 3. The tiny subtraction stops
    // floating-point noise just above a whole number, such as 4.0000000001, from reading as 5.
    return left > 0 ? static_cast<int>(std::ceil(left / 1000.0 - 1e-9)) : 0;
}

bool MediationSdkState::CanClose() const {
    if (!_shown) return false;
    if (_shown->format == AdFormat::Rewarded) return true;
    return Elapsed() >= config().interstitialCloseDelayMs;
}

// Leaves the ad open, so repeated taps each report a click. The ad's data is copied because the ad
// may be closed before the callback runs.
bool MediationSdkState::Click() {
    if (!_shown) return false;
    Schedule(0, [this, format = _shown->format, adUnitId = _shown->adUnitId, details = _shown->details] {
        auto& event = format == AdFormat::Interstitial ? callbacks.Interstitial.OnAdClickedEvent
                                                       : callbacks.Rewarded.OnAdClickedEvent;
        event.Invoke(adUnitId, details);
    });
    return true;
}

// Needs a shown ad. The flag keeps later Tick and Close calls from granting twice. Label and
// amount are read now, so later changes to the settings do not alter this reward.
void MediationSdkState::GrantReward() {
    _shown->rewardGranted = true;
    AdReward reward{config().rewardLabel, config().rewardAmount};
    Schedule(0, [this, adUnitId = _shown->adUnitId, details = _shown->details, reward] {
        callbacks.Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, reward, details);
    });
}

bool MediationSdkState::Close() {
    if (!CanClose()) return false;
    // Catches an ad whose time ran out before Tick noticed. It must come before the slot is
    // emptied, and it queues the reward ahead of the hidden event.
    if (_shown->format == AdFormat::Rewarded && !_shown->rewardGranted && Elapsed() >= DurationMs())
        GrantReward();
    // Moving the value out leaves the optional engaged, so the reset is still needed. The slot is
    // empty before the hidden event runs, so its handler can show the next ad.
    ShownAd ad = std::move(*_shown);
    _shown.reset();
    CloseView();
    _engine.QueueFocusChange(true);
    Schedule(0, [this, ad] {
        auto& event = ad.format == AdFormat::Interstitial ? callbacks.Interstitial.OnAdHiddenEvent
                                                          : callbacks.Rewarded.OnAdHiddenEvent;
        event.Invoke(ad.adUnitId, ad.details);
    });
    return true;
}

// With a window, a finished ad stays open until the player closes it, so the granted flag is
// checked on each later frame. Headless, Close refuses while an interstitial's close delay is
// still running: with a 1000 ms duration and a 2000 ms delay it is retried each frame and goes
// through at 2000 ms.
void MediationSdkState::Tick() {
    if (!_shown) return;
    const bool timeUp = Elapsed() >= DurationMs();
    if (timeUp && _shown->format == AdFormat::Rewarded && !_shown->rewardGranted) GrantReward();
    if (_view) _view->Refresh(SecondsLeft(), CanClose());
    // Nobody can tap a headless screen: the ad ends when its time is up.
    if (timeUp && engine::Application::isHeadless()) Close();
}

// Refreshes at once, so the overlay starts with the right countdown and close state instead of
// waiting for the next Tick.
void MediationSdkState::OpenView() {
    const std::string title = _shown->format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
    SandboxAdView& view = SandboxAdView::Create(title, _shown->adUnitId);
    view.Refresh(SecondsLeft(), CanClose());
    _view = &view;
}

void MediationSdkState::CloseView() {
    if (_view) engine::Destroy(_view->gameObject());
    _view = nullptr;
}

// The delay is a minimum: 500 ms requested at 2.0 s is due at 2.5 s and runs in the first Pump at
// or after that.
void MediationSdkState::Schedule(double delayMs, std::function<void()> fire) {
    _pending.push_back(Pending{engine::Time::unscaledTime() + delayMs / 1000.0, std::move(fire)});
}

void MediationSdkState::Pump() {
    const double now = engine::Time::unscaledTime();
    // Callbacks scheduled while these run wait for the next frame.
    std::vector<Pending> due;
    // Due entries are moved out before any of them runs, because a callback may call Schedule and
    // grow the list being walked. They run in the order they were queued, not by due time.
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Each callback has its own guard: the entries have already left the queue, so an escaping
    // exception would lose the rest.
    for (Pending& p : due) {
        try {
            p.fire();
        } catch (const std::exception& e) {
            engine::Log::Error("Mediation SDK: a callback threw: {}", e.what());
        }
    }
}

// Like the other two Raise functions, called from queued callbacks, so handlers run inside Pump.
void MediationSdkState::RaiseLoaded(AdFormat format, const std::string& adUnitId, const AdDetails& details) {
    if (format == AdFormat::Interstitial)
        callbacks.Interstitial.OnAdLoadedEvent.Invoke(adUnitId, details);
    else
        callbacks.Rewarded.OnAdLoadedEvent.Invoke(adUnitId, details);
}

void MediationSdkState::RaiseLoadFailed(AdFormat format, const std::string& adUnitId, const AdError& error) {
    if (format == AdFormat::Interstitial)
        callbacks.Interstitial.OnAdLoadFailedEvent.Invoke(adUnitId, error);
    else
        callbacks.Rewarded.OnAdLoadFailedEvent.Invoke(adUnitId, error);
}

void MediationSdkState::RaiseDisplayFailed(AdFormat format, const std::string& adUnitId, const AdError& error,
                                           const AdDetails& details) {
    if (format == AdFormat::Interstitial)
        callbacks.Interstitial.OnAdDisplayFailedEvent.Invoke(adUnitId, error, details);
    else
        callbacks.Rewarded.OnAdDisplayFailedEvent.Invoke(adUnitId, error, details);
}

}  // namespace sdk::mediation
