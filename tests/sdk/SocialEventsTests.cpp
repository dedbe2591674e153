/*
 * Checks the social events SDK's start-up: when completion is reported, what a configured failure
 * does and where the default settings come from. Init returns at once and its callback runs in a
 * later frame, whether or not initialisation succeeded. Callers therefore have to ask
 * IsInitialized before using the SDK.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/packages/analytics/AnalyticsTestSupport.h"

using namespace analytics_test;
using engine::LogLevel;
using engine::testing::HeadlessWorld;
using sdk::socialevents::SocialEvents;

TEST(SocialEventsStandIn, InitialisationCompletesOnAFrameAfterItsRealTimeDelayNeverInsideTheCall) {
    HeadlessWorld world;
    ConfigureSocial(100);
    engine::Time::SetTimeScale(0);  // a paused game still finishes SDK work
    int calls = 0;
    SocialEvents::Init([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.05);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(SocialEvents::IsInitialized());
    // 0.05 s and 0.06 s make 110 ms, just past the configured 100 ms.
    world.StepSeconds(0.06);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(SocialEvents::IsInitialized());
    // A further second shows that the callback is not repeated.
    world.StepSeconds(1);
    EXPECT_EQ(calls, 1);
    // The time scale is set through a static call, so it is put back for later tests.
    engine::Time::SetTimeScale(1);
}

TEST(SocialEventsStandIn, AConfiguredFailureLeavesItUninitialisedAndRefusesWork) {
    HeadlessWorld world;
    ConfigureSocial(0, /*fail=*/true);
    bool completed = false;
    SocialEvents::Init([&] { completed = true; });
    world.Step();
    EXPECT_TRUE(completed);
    EXPECT_FALSE(SocialEvents::IsInitialized());
    // Before initialisation ActivateApp throws, whereas LogAppEvent below only warns and drops the
    // event.
    EXPECT_THROW(SocialEvents::ActivateApp(), std::logic_error);
    SocialEvents::LogAppEvent("level_start", std::nullopt, {});
    EXPECT_TRUE(world.log().Contains(
        LogLevel::Warning, "Social events: 'level_start' was logged before initialisation and dropped"));
    EXPECT_TRUE(SocialLines().empty());
}

TEST(SocialEventsStandIn, ItsBehaviourComesFromTheConfigurationAsset) {
    HeadlessWorld world;
    // ConfigureSocial is not called here, so these values are the asset's own.
    const auto& config = SocialEvents::Config();
    EXPECT_EQ(config.assetPath(), "sdk/SocialEvents");
    EXPECT_EQ(config.initDelayMs, 500);
    EXPECT_FALSE(config.failInitialization);
}
