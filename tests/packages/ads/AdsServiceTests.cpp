// The advertising module end to end: real installers, the sandbox SDK on the manual clock,
// the analytics files and the save file read back.
#include <gtest/gtest.h>

#include <limits>

#include <unistd.h>

#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "tests/packages/ads/AdsTestSupport.h"

using namespace ads_test;
using com::velmoor::ads::Runtime::Adapters::IAdsAdapter;

namespace {

// Checks when ads may be shown, what the caller is answered and which analytics events are left
// behind. Each test builds an AdsRun, and most let it start and load before asking for an ad with
// a placement name. Answers collects the callback values, so a missing or repeated answer shows up
// as a wrong list. Ads play out as frames are stepped, while the cool-down is measured on a pinned
// wall clock that tests move by hand, so its limits can be checked to the second. Changes to the
// shared SDK config during a run steer later loads and displays.
constexpr int64_t kStart = 1'700'000'000;  // where the test fixture pins the wall clock

// Copies the captured texts in the order they were logged, so that positions in the list can stand
// for order in time.
std::vector<std::string> AdLogLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& l : log.Lines()) lines.push_back(l.text);
    return lines;
}

}  // namespace

TEST(AdsService, StartsOnTheFirstFrameInOrderAndLoadsBothTypesWithoutLoggingTheKey) {
    AdsRun run;
    run.world.Step();
    EXPECT_TRUE(run.world.log().Contains("Initialize Ads Service"));
    EXPECT_TRUE(run.world.log().Contains("Initialize Ads Adapter"));
    EXPECT_FALSE(run.world.log().Contains("Ads sdk is initialized!!!"));  // never inside the call
    run.StartAndLoad();
    const auto& log = run.world.log();
    EXPECT_TRUE(log.Contains("Ads sdk is initialized!!!"));
    EXPECT_TRUE(log.Contains("Start loading Interstitial"));
    EXPECT_TRUE(log.Contains(std::string("Inter is loaded by : ") + kInterUnit));
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady(kRewardedUnit));
    EXPECT_FALSE(log.Contains(kSdkKey));
    auto lines = AdLogLines(log);
    // A line that was not logged gets the position after the last one, so a missing earlier step
    // fails its comparison. A missing later step would pass it, which is why the presence checks
    // above are needed too.
    auto at = [&](const std::string& t) { return std::find(lines.begin(), lines.end(), t) - lines.begin(); };
    EXPECT_LT(at("Initialize Ads Service"), at("Initialize Ads Adapter"));
    EXPECT_LT(at("Initialize Ads Adapter"), at("Ads sdk is initialized!!!"));
    EXPECT_LT(at("Ads sdk is initialized!!!"), at("Start loading Interstitial"));
}

TEST(AdsService, AnInterstitialShownAndClosedReportsItsStepsStartsTheCoolDownAndReloads) {
    AdsRun run;
    run.StartAndLoad();
    Answers answers;
    run.ads().ShowInterstitial("next_level", answers.Callback());
    EXPECT_TRUE(MediationSdk::IsShowingAd());
    // The caller is answered when the ad closes, not when it opens.
    EXPECT_TRUE(answers.values.empty());
    run.PlayToEnd();
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    // The wall clock stands still while the ad plays, so the 30 seconds count from exactly kStart,
    // giving 1,700,000,030.
    EXPECT_EQ(run.adsData().NextShowInterTime(), kStart + 30);
    auto events = run.Events();
    EXPECT_EQ(Results(events),
              (std::vector<std::string>{"inter_ads_available:success", "inter_ads_started:start",
                                        "inter_ads_watch:watched"}));
    // Comparing the dumped text fixes the order of the parameters and their declared types as well
    // as their values.
    EXPECT_EQ(
        events[0]["parameters"].dump(),
        R"({"ad_type":{"type":"string","value":"interstitial"},"placement":{"type":"string","value":"next_level"},)"
        R"("connection":{"type":"string","value":"1"},"result":{"type":"string","value":"success"}})");
    run.world.Step();
    EXPECT_TRUE(MediationSdk::IsInterstitialReady(kInterUnit));  // the used ad was replaced
}

TEST(AdsService, ACoolDownBeyondTheClockRangeHoldsInterstitialsOffInsteadOfWrapping) {
    auto config = TestAdsConfig();
    // kStart plus this is 3,847,483,647, beyond the 32-bit range. Wrapped, it would become
    // -447,483,649, a moment long past, and the next interstitial would be let through at once.
    config->timeBetweenInterstitials = std::numeric_limits<int32_t>::max();
    AdsRun run(config);
    run.StartAndLoad();
    Answers answers;
    run.ads().ShowInterstitial("next_level", answers.Callback());
    run.PlayToEnd();
    EXPECT_EQ(run.adsData().NextShowInterTime(), std::numeric_limits<int32_t>::max());
    // Gives the replacement ad a frame to load, so that the refusal below comes from the cool-down
    // and not from an empty slot.
    run.world.Step();
    Answers refused;
    run.ads().ShowInterstitial("next_level", refused.Callback());
    EXPECT_FALSE(MediationSdk::IsShowingAd());
    EXPECT_EQ(refused.values, std::vector<bool>{false});
}

TEST(AdsService, TheCoolDownRefusesAtTwentyNineSecondsAllowsAtThirtyAndAClockSetBackProlongsIt) {
    AdsRun run;
    run.StartAndLoad();
    run.ads().ShowInterstitial("next_level", nullptr);
    run.PlayToEnd();
    // The used ad is replaced during this frame; without it the cases below could be refused for
    // want of an ad.
    run.world.Step();

    struct Case {
        int64_t clock;  // seconds after the close
        bool shown;
    };
    // The allowed case comes last because showing an ad starts a new cool-down. At -100 the clock
    // is 130 seconds short of the stored end time, so setting it back lengthens the wait instead
    // of ending it.
    for (Case c : {Case{29, false}, Case{-100, false}, Case{30, true}}) {
        engine::WallClock::SetOverride(kStart + c.clock);
        Answers answers;
        run.ads().ShowInterstitial("restart_level", answers.Callback());
        EXPECT_EQ(MediationSdk::IsShowingAd(), c.shown) << c.clock;
        if (!c.shown) {
            EXPECT_EQ(answers.values, std::vector<bool>{false}) << c.clock;  // answered at once
        }
        run.PlayToEnd();
        // Checked again after playing on: a refused request must not be answered a second time,
        // and a shown one is answered exactly once.
        EXPECT_EQ(answers.values, std::vector<bool>{c.shown}) << c.clock;
        EXPECT_EQ(Result(run.Events().back()), c.shown ? "watched" : "not_available") << c.clock;
    }
}

TEST(AdsService, InterstitialsStartAboveTheConfiguredLevel) {
    auto config = TestAdsConfig();
    // The limit itself is still refused: level number 3 gets no interstitial and 4 is the first
    // that does. No ad has been shown before, so the cool-down plays no part in the refusal.
    config->adsStartedLevel = 3;
    AdsRun run(config);
    run.StartAndLoad();
    for (int i = 0; i < 2; ++i) run.profile().UpPlayerLevel();  // Level 2: level number 3
    Answers refused;
    run.ads().ShowInterstitial("next_level", refused.Callback());
    EXPECT_EQ(refused.values, std::vector<bool>{false});
    run.profile().UpPlayerLevel();  // Level 3: level number 4
    Answers shown;
    run.ads().ShowInterstitial("next_level", shown.Callback());
    run.PlayToEnd();
    EXPECT_EQ(shown.values, std::vector<bool>{true});
}

TEST(AdsService, AClickDuringAnInterstitialMakesItsWatchResultClicked) {
    AdsRun run;
    run.StartAndLoad();
    run.ads().ShowInterstitial("skip_level", nullptr);
    run.world.Step();
    ASSERT_TRUE(MediationSdk::ClickShownAd());
    run.PlayToEnd();
    // The click takes the place of "watched" in the closing event, although the ad was played to
    // its end.
    EXPECT_EQ(Result(run.Events().back()), "clicked");
}

TEST(AdsService, ARewardedAdClickedAndWatchedPaysAndBlocksTheNextInterstitial) {
    AdsRun run;
    run.StartAndLoad();
    // The event reports this as level_number 5, one more than the value set here.
    run.level->number = 4;
    run.level->random = true;
    Answers answers;
    run.ads().ShowRewarded("restart_level", answers.Callback());
    run.world.Step();
    MediationSdk::ClickShownAd();
    run.PlayToEnd();
    // A click changes only the reported result; the ad was watched to its end, so the reward is
    // still paid.
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    auto events = run.Events();
    EXPECT_EQ(Results(events),
              (std::vector<std::string>{"video_ads_available:success", "video_ads_started:start",
                                        "video_ads_watch:clicked"}));
    for (const Json& e : events) EXPECT_EQ(e["parameters"]["placement"]["value"], "restart_level");
    // Rewarded events carry the level fields ahead of the ad fields, which the interstitial events
    // above do not have.
    EXPECT_EQ(
        events[2]["parameters"].dump(),
        R"({"level_number":{"type":"int","value":5},"level_count":{"type":"int","value":1},)"
        R"("level_random":{"type":"bool","value":true},"ad_type":{"type":"string","value":"rewarded"},)"
        R"("placement":{"type":"string","value":"restart_level"},"connection":{"type":"string","value":"1"},)"
        R"("result":{"type":"string","value":"clicked"}})");

    // One second short of the 30 that the rewarded ad's close put on the interstitials.
    engine::WallClock::Advance(29);
    Answers inter;
    run.ads().ShowInterstitial("next_level", inter.Callback());
    EXPECT_EQ(inter.values, std::vector<bool>{false});
}

TEST(AdsService, ARewardedAdClosedEarlyIsCanceledEvenWhenClickedAndStillPushesTheCoolDown) {
    AdsRun run;
    run.StartAndLoad();
    Answers answers;
    run.ads().ShowRewarded("restart_level", answers.Callback());
    run.world.StepSeconds(0.5);
    MediationSdk::ClickShownAd();
    run.world.Step();
    // Closing before the end decides the outcome: the earlier click earns neither the reward nor a
    // "clicked" result.
    ASSERT_TRUE(MediationSdk::CloseShownAd());
    run.world.Step();
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_EQ(Result(run.Events().back()), "canceled");
    // An unpaid rewarded ad still took up the screen, so interstitials are held off just as after
    // a full one.
    EXPECT_EQ(run.adsData().NextShowInterTime(), kStart + 30);
}

TEST(AdsService, NothingReadyRefusesBothTypesAtOnceAndOfflineRequestsReportConnectionZero) {
    auto sdk = TestSdkConfig();
    // One minute is longer than the start-up steps below wait, so both requests meet an SDK with
    // nothing loaded.
    sdk->initDelayMs = 60'000;  // the SDK is not up yet
    AdsRun run(TestAdsConfig(), {}, sdk);
    run.StartAndLoad();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Answers inter, rewarded;
    run.ads().ShowInterstitial("next_level", inter.Callback());
    run.ads().ShowRewarded("restart_level", rewarded.Callback());
    // Reachability is set on the whole application, so it is put back at once. The events keep the
    // value from the moment of the request.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(inter.values, std::vector<bool>{false});
    EXPECT_EQ(rewarded.values, std::vector<bool>{false});
    auto events = run.Events();
    // A refused request leaves a single "available" event, with no start or watch event after it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(
        events[0]["parameters"].dump(),
        R"({"ad_type":{"type":"string","value":"interstitial"},"placement":{"type":"string","value":"next_level"},)"
        R"("connection":{"type":"string","value":"0"},"result":{"type":"string","value":"not_available"}})");
    EXPECT_EQ(Results(events)[1], "video_ads_available:not_available");
}

TEST(AdsService, ADisplayFailureAnswersFalseReportsFailAndLoadsAgain) {
    AdsRun run;
    run.StartAndLoad();
    // Set after loading, so both ads are ready and accepted and only putting them on screen fails.
    run.sdkConfig->displayFailureRate = 1.0f;
    Answers inter, rewarded;
    run.ads().ShowInterstitial("next_level", inter.Callback());
    run.ads().ShowRewarded("restart_level", rewarded.Callback());
    run.world.Step();
    EXPECT_EQ(inter.values, std::vector<bool>{false});
    EXPECT_EQ(rewarded.values, std::vector<bool>{false});
    // Both requests are accepted before the frame is stepped, so the two "available" events come
    // ahead of the two failures.
    EXPECT_EQ(Results(run.Events()),
              (std::vector<std::string>{"inter_ads_available:success", "video_ads_available:success",
                                        "inter_ads_started:fail", "video_ads_started:fail"}));
    // An ad that never appeared starts no cool-down, so the stored time keeps its initial zero.
    EXPECT_EQ(run.adsData().NextShowInterTime(), 0);
    run.world.Step();
    EXPECT_TRUE(MediationSdk::IsInterstitialReady(kInterUnit));
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady(kRewardedUnit));
}

TEST(AdsService, ASecondRequestWhileAnAdIsOnScreenIsRefusedAndTheFirstStillGetsItsAnswer) {
    AdsRun run;
    run.StartAndLoad();
    Answers first, second;
    run.ads().ShowInterstitial("next_level", first.Callback());
    run.world.Step();
    run.ads().ShowInterstitial("restart_level", second.Callback());
    EXPECT_EQ(second.values, std::vector<bool>{false});
    run.PlayToEnd();
    EXPECT_EQ(first.values, std::vector<bool>{true});
    auto events = run.Events();
    // The refused request must not overwrite the placement of the ad on screen: the closing event
    // still names the first request.
    EXPECT_EQ(events.back()["parameters"]["placement"]["value"], "next_level");
}

TEST(AdsService, ADisabledInterstitialModuleNeverLoadsAndIsAlwaysRefusedWhileRewardedWorks) {
    auto config = TestAdsConfig();
    config->interstitialModuleEnabled = false;
    AdsRun run(config);
    run.StartAndLoad();
    // With the module off, the missing load is checked as well as the refusal, since loading ads
    // that can never be shown would be wasted.
    EXPECT_FALSE(run.world.log().Contains("Start loading Interstitial"));
    Answers inter, rewarded;
    run.ads().ShowInterstitial("next_level", inter.Callback());
    EXPECT_EQ(inter.values, std::vector<bool>{false});
    EXPECT_EQ(Results(run.Events()), std::vector<std::string>{"inter_ads_available:not_available"});
    run.ads().ShowRewarded("restart_level", rewarded.Callback());
    run.PlayToEnd();
    EXPECT_EQ(rewarded.values, std::vector<bool>{true});
}

TEST(AdsService, DisposedBeforeTheSdkReportsItStartsNoLoad) {
    auto sdk = TestSdkConfig();
    sdk->initDelayMs = 1000;
    AdsRun run(TestAdsConfig(), {}, sdk);
    run.world.Step();
    // Falls between the request to start the SDK and its report one second later, so the service
    // has to drop a report that is already on its way.
    run.ads().Dispose();
    int reports = 0;
    engine::Lifetime listening;
    run.container().Resolve<IAdsAdapter>().OnSdkInitialize.Subscribe(listening.Token(),
                                                                     [&](const auto&) { ++reports; });
    run.world.StepSeconds(1.5);
    // Proves that the SDK did finish within the 1.5 seconds; otherwise the missing log lines below
    // would show nothing about the disposal.
    EXPECT_EQ(reports, 1);  // the adapter still hears the SDK
    EXPECT_TRUE(run.world.log().Contains("Dispose Ads Service"));
    EXPECT_FALSE(run.world.log().Contains("Ads sdk is initialized!!!"));
    EXPECT_FALSE(run.world.log().Contains("Start loading Interstitial"));
    EXPECT_FALSE(MediationSdk::IsRewardedAdReady(kRewardedUnit));
}

TEST(AdsService, FailedLoadsRetryAfterDoublingMillisecondDelaysAndASuccessResetsThem) {
    auto sdk = TestSdkConfig();
    // No load request is filled, so every attempt fails and the retry delays can be measured
    // between failures.
    sdk->fillRate = 0.0f;
    AdsRun run(TestAdsConfig(), {}, sdk);
    std::vector<double> failures;
    engine::Lifetime listening;
    run.container().Resolve<IAdsAdapter>().OnInterstitialLoadFailed.Subscribe(
        listening.Token(),
        [&](const std::string&, const auto&) { failures.push_back(engine::Time::unscaledTime()); });
    // A power of two is exact in binary, so adding up many steps brings no rounding drift into the
    // measured gaps.
    const double dt = 1.0 / 1024;  // exact steps, a little under a millisecond
    run.world.StepFrames(3, dt);
    // Eight failures give the seven gaps. Their delays add up to 190 ms, about 195 frames, so 400
    // leaves room for the extra frames around each retry.
    for (int i = 0; i < 400 && failures.size() < 8; ++i) run.world.Step(dt);
    ASSERT_EQ(failures.size(), 8u);
    EXPECT_TRUE(run.world.log().Contains(std::string("Failed inter loading by:") + kInterUnit +
                                         ", with errorCode:NoFill"));
    // Each gap is the delay, then up to two frames: the wait's own and the SDK's answer.
    const double delays[] = {2, 4, 8, 16, 32, 64, 64};
    // The delay doubles from 2 ms and stays at 64 once it gets there. For the first gap the
    // accepted range is 2 ms to just under 3.96 ms; the tiny addition only absorbs rounding.
    for (size_t i = 0; i < 7; ++i) {
        const double gapMs = (failures[i + 1] - failures[i]) * 1000;
        EXPECT_GE(gapMs, delays[i]) << i;
        EXPECT_LT(gapMs, delays[i] + 2 * dt * 1000 + 1e-6) << i;
    }

    run.sdkConfig->fillRate = 1.0f;
    // A retry may still be waiting out its 64 ms; 100 frames are about 98 ms, enough to reach it
    // and receive the ad.
    for (int i = 0; i < 100 && !MediationSdk::IsInterstitialReady(kInterUnit); ++i) run.world.Step(dt);
    ASSERT_TRUE(MediationSdk::IsInterstitialReady(kInterUnit));
    run.sdkConfig->fillRate = 0.0f;
    run.ads().ShowInterstitial("next_level", nullptr);  // its close asks for a new ad, which fails
    // Drops the times of the first series, so the two entries gathered next both belong to the
    // series after the successful load.
    failures.clear();
    // The limit is far larger here because the ad has to play to its close before the failing load
    // is even requested.
    for (int i = 0; i < 3000 && failures.size() < 2; ++i) run.world.Step(dt);
    ASSERT_EQ(failures.size(), 2u);
    // Without the reset this gap would be at least 64 ms; a gap under about 4 ms shows that the
    // delays began again at 2.
    EXPECT_LT((failures[1] - failures[0]) * 1000, 2 + 2 * dt * 1000 + 1e-6);
}

TEST(AdsService, TheCoolDownPersistsAcrossARestartOfTheApplication) {
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("lanternfall-ads-restart-" + std::to_string(::getpid()));
    // Leftovers in the folder could carry a cool-down of their own into the first run.
    std::filesystem::remove_all(dataDir);
    {
        AdsRun first(TestAdsConfig(), dataDir);
        first.StartAndLoad();
        first.ads().ShowInterstitial("next_level", nullptr);
        first.PlayToEnd();
    }  // the run ends: the save system writes the records
    {
        AdsRun second(TestAdsConfig(), dataDir);
        second.StartAndLoad();
        // The end time is stored as an absolute moment, so a restart neither shortens the wait nor
        // starts it again.
        EXPECT_EQ(second.adsData().NextShowInterTime(), kStart + 30);
        engine::WallClock::Advance(20);
        Answers refused;
        second.ads().ShowInterstitial("next_level", refused.Callback());
        EXPECT_EQ(refused.values, std::vector<bool>{false});
        // 20 and 10 seconds reach the stored end exactly, the first second at which an
        // interstitial is allowed.
        engine::WallClock::Advance(10);
        Answers shown;
        second.ads().ShowInterstitial("next_level", shown.Callback());
        second.PlayToEnd();
        EXPECT_EQ(shown.values, std::vector<bool>{true});
    }
    std::filesystem::remove_all(dataDir);
}
