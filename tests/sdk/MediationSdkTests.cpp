// The mediation SDK stand-in on its own: callback timing, failures by name, the sandbox
// overlay above the game, focus and input while an ad shows.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/mediation/SandboxAdView.h"

using namespace sdk::mediation;
using engine::testing::HeadlessWorld;

namespace {

// Shared set-up for the tests: a headless world, an SDK configured with short latencies, and one
// line of text in seen per callback. Tests step the world's time and compare seen, so the order of
// the lines counts as well as their content.
struct Sdk {
    Sdk() {
        config->initDelayMs = 100;
        config->loadLatencyMs = 50;
        config->interstitialDurationMs = 1000;
        config->interstitialCloseDelayMs = 500;
        config->rewardedDurationMs = 2000;
        // The tests go on changing this same object after the call, for example fillRate between
        // two loads, and expect the SDK to follow.
        MediationSdk::Configure(config);
        auto& cb = MediationSdk::Callbacks();
        // All the handlers capture this, so they share one token that ends with the fixture. A
        // handler left subscribed past that would write into a destroyed vector.
        const engine::LifetimeToken scope = listening.Token();
        cb.OnSdkInitializedEvent.Subscribe(scope, [this](const AdSdkInitInfo&) { seen.push_back("init"); });
        cb.Interstitial.OnAdLoadedEvent.Subscribe(
            scope, [this](const std::string& u, const AdDetails&) { seen.push_back("loaded " + u); });
        cb.Interstitial.OnAdLoadFailedEvent.Subscribe(scope, [this](const std::string& u, const AdError& e) {
            seen.push_back("load failed " + u + " " + std::string(ToString(e.Code)));
        });
        cb.Interstitial.OnAdDisplayedEvent.Subscribe(
            scope, [this](const std::string&, const AdDetails&) { seen.push_back("displayed"); });
        cb.Interstitial.OnAdHiddenEvent.Subscribe(
            scope, [this](const std::string&, const AdDetails&) { seen.push_back("hidden"); });
        cb.Interstitial.OnAdDisplayFailedEvent.Subscribe(
            scope, [this](const std::string&, const AdError& e, const AdDetails&) {
                seen.push_back("display failed " + std::string(ToString(e.Code)));
            });
        cb.Rewarded.OnAdLoadedEvent.Subscribe(
            scope, [this](const std::string&, const AdDetails&) { seen.push_back("rewarded loaded"); });
        cb.Rewarded.OnAdReceivedRewardEvent.Subscribe(
            scope, [this](const std::string&, const AdReward& r, const AdDetails&) {
                seen.push_back("reward " + r.Label + " " + std::to_string(r.Amount));
            });
        cb.Rewarded.OnAdHiddenEvent.Subscribe(
            scope, [this](const std::string&, const AdDetails&) { seen.push_back("rewarded hidden"); });
    }
    // The 0.15 s outlast the 100 ms of initDelayMs, so "init" is already in seen on return and a
    // test can load straight away.
    void Start() {
        MediationSdk::SetSdkKey("very-secret-key");
        MediationSdk::InitializeSdk();
        world.StepSeconds(0.15);
    }
    // The 0.1 s outlast the 50 ms load latency, so the load's outcome, good or bad, is the last
    // line of seen on return. Call Start() first, or the load fails with SdkNotInitialized.
    void LoadInterstitial() {
        MediationSdk::LoadInterstitial("inter");
        world.StepSeconds(0.1);
    }

    HeadlessWorld world;
    std::shared_ptr<MediationConfig> config = std::make_shared<MediationConfig>();
    std::vector<std::string> seen;
    engine::Lifetime listening;  // ends before the world: the SDK's callbacks live in it
};

// Counts the focus changes components receive.
struct FocusProbe : engine::Component {
    void OnApplicationFocus(bool focused) override { changes.push_back(focused); }
    std::vector<bool> changes;
};

}  // namespace

TEST(MediationSdk, CallbacksComeInLaterFramesAfterTheirLatencyAndTheKeyIsNeverLogged) {
    Sdk sdk;
    MediationSdk::SetSdkKey("very-secret-key");
    MediationSdk::InitializeSdk();
    // Nothing may arrive from inside InitializeSdk() itself; callbacks wait for later frames.
    EXPECT_TRUE(sdk.seen.empty());
    sdk.world.StepSeconds(0.05);
    EXPECT_TRUE(sdk.seen.empty());  // 100 ms to start
    // The steps add up: 0.05 s is short of the 100 ms delay, 0.05 + 0.1 = 0.15 s is past it.
    sdk.world.StepSeconds(0.1);
    EXPECT_EQ(sdk.seen, std::vector<std::string>{"init"});
    MediationSdk::LoadInterstitial("inter");
    sdk.world.Step();
    // One frame is shorter than the 50 ms load latency, so "init" is still alone.
    EXPECT_EQ(sdk.seen.size(), 1u);
    sdk.world.StepSeconds(0.1);
    EXPECT_EQ(sdk.seen.back(), "loaded inter");
    EXPECT_TRUE(MediationSdk::IsInterstitialReady("inter"));
    // Checked last, so the search covers what was logged while setting the key, starting up and
    // loading.
    for (const auto& line : sdk.world.log().Lines())
        EXPECT_EQ(line.text.find("very-secret-key"), std::string::npos);
}

TEST(MediationSdk, WithoutAKeyTheSdkNeverStartsAndLoadsFailByErrorName) {
    Sdk sdk;
    // Start() is not used here because it would set the key. The 0.5 s that follow are five times
    // the start delay, so a late start can't explain the result.
    MediationSdk::InitializeSdk();
    sdk.world.StepSeconds(0.5);
    EXPECT_FALSE(MediationSdk::IsInitialized());
    MediationSdk::LoadInterstitial("inter");
    sdk.world.Step();
    // Comparing the whole list also proves that no "init" came. The failure is there after a
    // single frame, without waiting out the load latency.
    EXPECT_EQ(sdk.seen, std::vector<std::string>{"load failed inter SdkNotInitialized"});
}

TEST(MediationSdk, FillAndDisplayFailureFollowTheConfiguration) {
    Sdk sdk;
    sdk.Start();
    // A rate of 0 makes the load fail for certain and 1 makes it succeed, so the test doesn't
    // depend on chance. With nothing loaded, the show below fails as not ready.
    sdk.config->fillRate = 0.0f;
    sdk.LoadInterstitial();
    EXPECT_EQ(sdk.seen.back(), "load failed inter NoFill");
    MediationSdk::ShowInterstitial("inter");
    sdk.world.Step();
    EXPECT_EQ(sdk.seen.back(), "display failed FullscreenAdNotReady");
    sdk.config->fillRate = 1.0f;
    // Here the load succeeds and only the display fails, which gives a different error name from
    // showing an ad that was never loaded.
    sdk.config->displayFailureRate = 1.0f;
    sdk.LoadInterstitial();
    MediationSdk::ShowInterstitial("inter");
    sdk.world.Step();
    EXPECT_EQ(sdk.seen.back(), "display failed AdDisplayFailed");
    EXPECT_FALSE(MediationSdk::IsInterstitialReady("inter"));  // used up
}

TEST(MediationSdk, AnInterstitialClosesOnlyAfterItsDelayAndARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    Sdk sdk;
    sdk.Start();
    sdk.LoadInterstitial();
    MediationSdk::ShowInterstitial("inter");
    sdk.world.StepSeconds(0.2);
    // At 0.2 s the 500 ms close delay still holds, so the close is refused. At 0.2 + 0.4 = 0.6 s
    // it is over, while the 1 s ad is still running and can be closed.
    EXPECT_FALSE(MediationSdk::CloseShownAd());
    sdk.world.StepSeconds(0.4);
    EXPECT_TRUE(MediationSdk::CloseShownAd());
    sdk.world.Step();
    EXPECT_EQ(sdk.seen.back(), "hidden");

    // The first round closes the 2 s ad after 1 s; the second lets it run for 2.1 s, so it ends
    // without a close call.
    for (bool early : {true, false}) {
        MediationSdk::LoadRewardedAd("rewarded");
        sdk.world.StepSeconds(0.1);
        MediationSdk::ShowRewardedAd("rewarded");
        sdk.world.StepSeconds(early ? 1.0 : 2.1);
        if (early) {
            EXPECT_TRUE(MediationSdk::CloseShownAd());
        }
        sdk.world.StepSeconds(0.1);
        EXPECT_EQ(sdk.seen.back(), "rewarded hidden");
        // The line before "rewarded hidden" tells whether a reward came. In the early round it is
        // still the load; in the full one it is "reward ", the label "reward" and the amount 1,
        // and it must come before the hiding.
        EXPECT_EQ(sdk.seen[sdk.seen.size() - 2], early ? "rewarded loaded" : "reward reward 1") << early;
    }
}

TEST(MediationSdk, TheSandboxAdCoversEverythingSurvivesASceneLoadSwallowsInputAndTakesFocus) {
    Sdk sdk;
    // A game button under the ad, filling the screen.
    int gameClicks = 0;
    // Points into the probe of the latest scene. Each load destroys the old probe, so buildGame
    // has to set this again before it is read.
    std::vector<bool>* focus = nullptr;
    engine::Lifetime listening;
    auto buildGame = [&](engine::Scene&) {
        auto& root = engine::GameObject::Create("Hud");
        root.AddComponent<engine::ui::Canvas>().sortingOrder = 100;
        auto& button = root.CreateChild("Button");
        engine::ui::RectTransformOf(button).Stretch();
        button.AddComponent<engine::ui::Image>();
        button.AddComponent<engine::ui::Button>().onClick.Subscribe(listening.Token(), [&] { ++gameClicks; });
        focus = &root.AddComponent<FocusProbe>().changes;
    };
    sdk.world.LoadScene("Game", buildGame);
    sdk.Start();
    sdk.LoadInterstitial();
    MediationSdk::ShowInterstitial("inter");
    sdk.world.Step();

    // The ad's view is looked for among the persistent scene's roots, since objects there outlive
    // a load of the game scene.
    const auto& views = sdk.world.scenes().persistentScene().rootObjects();
    auto* view = [&]() -> engine::GameObject* {
        for (const auto& go : views)
            if (go->GetComponent<SandboxAdView>()) return go.get();
        return nullptr;
    }();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::ui::Canvas>()->sortingOrder, SandboxAdView::kSortingOrder);
    EXPECT_EQ(*focus, std::vector<bool>{false});

    const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 4.0f};
    // Press and release go into separate frames, so the button would see a full click if the ad
    // let it through.
    auto tap = [&] {
        auto& input = engine::input::InputSystem::Get();
        input.Queue(
            engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 0, centre));
        sdk.world.Step();
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerUp, 0, centre));
        sdk.world.Step();
    };
    tap();
    EXPECT_EQ(gameClicks, 0);

    // The level command reloads "Game" right after asking for the ad.
    sdk.world.LoadScene("Game", buildGame);
    EXPECT_TRUE(MediationSdk::IsShowingAd());
    EXPECT_NE(view->GetComponent<SandboxAdView>(), nullptr);
    sdk.world.StepSeconds(1.1);  // headless: it ends by itself
    EXPECT_FALSE(MediationSdk::IsShowingAd());
    EXPECT_EQ(sdk.seen.back(), "hidden");
    // This probe was created while the ad was showing, so it never heard the loss: its list holds
    // just the return.
    EXPECT_EQ(*focus, std::vector<bool>{true});  // the new scene's probe hears the focus coming back
    tap();
    // The same tap now reaches the button, which shows that the earlier zero was the ad's doing
    // and not a missed target.
    EXPECT_EQ(gameClicks, 1);
}
