// The whole module as the game binds it: real installer, real SDK stand-ins, files read back.
#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "packages/analytics/AppMetricaAnalyticsNetwork.h"
#include "packages/analytics/FacebookAnalyticsNetworks.h"
#include "tests/packages/analytics/AnalyticsTestSupport.h"

using namespace analytics_test;
using com::velmoor::analytics::AnalyticsService;
using com::velmoor::analytics::AppMetricaAnalyticsNetwork;
using com::velmoor::analytics::FacebookAnalyticsNetworks;
using com::velmoor::analytics::IAnalyticsNetwork;
using com::velmoor::analytics::ParameterMap;
using engine::LogLevel;
using engine::di::ContextModule;
using engine::testing::HeadlessWorld;

namespace {

// The social SDK takes 200 ms to initialise, which gives tests a window in which events must wait;
// stepping 0.25 s gets past it. The config pointer is kept because tests change
// failInitialization, even after the SDK has received it.
struct AnalyticsModule : ::testing::Test {
    HeadlessWorld world;
    std::shared_ptr<sdk::socialevents::SocialEventsConfig> social = ConfigureSocial(200);
    AnalyticsService* service = nullptr;

    // Kept apart from the fixture's construction so that a test can still adjust the social config
    // first. The service pointer stays null until this has run.
    void Build() {
        AddAnalyticsModule(ContextModule::Get().application());
        ContextModule::Get().BuildApplicationContext();
        service = &Container().Resolve<AnalyticsService>();
    }
    engine::di::DiContainer& Container() { return ContextModule::Get().application().container(); }
    // Finds the network by its concrete type among the bound interfaces, because tests need its
    // buffer, which the interface does not offer. Throwing gives a clear failure if the binding is
    // gone.
    FacebookAnalyticsNetworks& SocialNetwork() {
        for (IAnalyticsNetwork* n : Container().ResolveAll<IAnalyticsNetwork>())
            if (auto* f = dynamic_cast<FacebookAnalyticsNetworks*>(n)) return *f;
        throw std::logic_error("no social network bound");
    }
    // Covers an int, a float and a bool in one map. The value 0.5 is exact in binary, so it is
    // written as 0.5 in the JSON text compared below.
    static std::shared_ptr<ParameterMap> Level(int32_t n) {
        return std::make_shared<ParameterMap>(
            ParameterMap{{"level_number", n}, {"progress", 0.5f}, {"random", false}});
    }
};

}  // namespace

TEST_F(AnalyticsModule, BuildingTheApplicationContextInitialisesTheNetworksInOrderOnce) {
    Build();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(service->gameObject().name(), "Analytics Service");
    EXPECT_EQ(service->gameObject().scene(), &world.scenes().persistentScene());
    std::vector<std::string> lines;
    for (const auto& l : world.log().Lines())
        if (l.text.rfind("Initialize A", 0) == 0) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Initialize AnalyticsService.",
                         "Initialize Analytics Network: com.velmoor.analytics.AppMetricaAnalyticsNetwork",
                         "Initialize Analytics Network: com.velmoor.analytics.FacebookAnalyticsNetworks"}));
    auto networks = Container().ResolveAll<IAnalyticsNetwork>();
    ASSERT_EQ(networks.size(), 2u);
    EXPECT_NE(dynamic_cast<AppMetricaAnalyticsNetwork*>(networks[0]), nullptr);
    EXPECT_NE(dynamic_cast<FacebookAnalyticsNetworks*>(networks[1]), nullptr);
    // The SDK object exists once, activated with the key, which goes nowhere else.
    auto& appMetrica = Container().Resolve<sdk::appmetrics::AppMetrica>();
    EXPECT_TRUE(appMetrica.IsActivated());
    EXPECT_EQ(appMetrica.gameObject().scene(), &world.scenes().persistentScene());
    // The API key given to the installer must not show up in the log.
    EXPECT_FALSE(world.log().Contains("test-key-123"));

    // The social SDK activates the app once its initialisation completes.
    world.StepSeconds(0.25);
    EXPECT_EQ(Names(SocialLines()), (std::vector<std::string>{"activateApp"}));
}

TEST_F(AnalyticsModule, EventsBeforeTheSocialSdkIsReadyReachAppMetricsAtOnceAndTheSocialSdkLaterInOrder) {
    Build();
    // Kept in a variable so that the buffered entry can be compared with it by address.
    auto first = Level(1);
    service->Track("level_start", first, true);
    service->Track("inter_ads_available",
                   std::make_shared<ParameterMap>(ParameterMap{{"placement", std::string("next_level")}}),
                   false);
    service->Track("level_finish", Level(2), true);
    EXPECT_EQ(SocialNetwork().buffer().Buffer().size(), 3u);
    EXPECT_EQ(SocialNetwork().buffer().Buffer()[0].Parameters.get(), first.get());  // held, not copied
    EXPECT_TRUE(SocialLines().empty());
    // The second event did not ask for sending, but the third did, and that sends whatever was
    // waiting as well. All three are therefore in the file, in the order they were tracked.
    EXPECT_EQ(Names(AppMetricsLines()),
              (std::vector<std::string>{"level_start", "inter_ads_available", "level_finish"}));

    world.StepSeconds(0.25);
    auto socialLines = SocialLines();
    // The activation is written before the replayed events, so the held events follow
    // "activateApp" in their original order.
    EXPECT_EQ(Names(socialLines), (std::vector<std::string>{"activateApp", "level_start",
                                                            "inter_ads_available", "level_finish"}));
    // Comparing the dumped text checks the order of the keys as well as the types and values,
    // since the lines are parsed as ordered JSON.
    EXPECT_EQ(
        socialLines[1]["parameters"].dump(),
        R"({"level_number":{"type":"int","value":1},"progress":{"type":"float","value":0.5},"random":{"type":"bool","value":false}})");
    EXPECT_EQ(socialLines[3]["parameters"]["level_number"]["value"], 2);
    EXPECT_TRUE(socialLines[1]["valueToSum"].is_null());
    EXPECT_TRUE(SocialNetwork().buffer().Buffer().empty());

    // From now on events go straight through.
    service->Track("level_start", Level(3), true);
    EXPECT_EQ(Names(SocialLines()).back(), "level_start");
    EXPECT_TRUE(SocialNetwork().buffer().Buffer().empty());
}

TEST_F(AnalyticsModule, OnlyEventsThatAskForItMakeAppMetricsSendItsBuffer) {
    Build();
    service->Track("inter_ads_available", nullptr, false);
    service->Track("video_ads_started", nullptr, false);
    // Neither event asked for sending, so both are still in the SDK's memory and the file has no
    // lines.
    EXPECT_TRUE(AppMetricsLines().empty());
    service->Track("level_start", Level(1), true);
    EXPECT_EQ(Names(AppMetricsLines()),
              (std::vector<std::string>{"inter_ads_available", "video_ads_started", "level_start"}));
}

TEST_F(AnalyticsModule, NoParameterMapDeliversAnEmptyMapEverywhereAndABareDebugLine) {
    Build();
    world.StepSeconds(0.25);
    // Drops the lines from start-up, so the count of one below covers just what Track logs.
    world.log().Clear();
    service->Track("level_start", nullptr, true);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "DEBUG_ANALYTICS_LOG: "));
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].text, "DEBUG_ANALYTICS_LOG: ");
    // A null map arrives as an empty JSON object, not as null or a missing field.
    EXPECT_EQ(AppMetricsLines().back()["parameters"], Json::object());
    EXPECT_EQ(SocialLines().back()["parameters"], Json::object());
}

TEST_F(AnalyticsModule, AFailedSocialInitialisationKeepsBufferingAndAFocusLossTriesAgain) {
    // Has to be set before Build, because building the context starts the initialisation.
    social->failInitialization = true;
    Build();
    service->Track("level_start", Level(1), true);
    world.StepSeconds(0.25);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Failed Initialization FB sdk!!!"));
    service->Track("level_finish", Level(1), true);
    // The event tracked before the failure and the one tracked after it are both held; a failed
    // initialisation drops nothing.
    EXPECT_EQ(SocialNetwork().buffer().Buffer().size(), 2u);
    EXPECT_TRUE(SocialLines().empty());

    // Changes the same config object the SDK was given, so the next attempt can succeed.
    social->failInitialization = false;
    // Regaining focus does not retry; losing it does.
    world.engine().QueueFocusChange(true);
    // Waits longer than the 200 ms delay, so a retry started by regaining focus would have had
    // time to write its lines.
    world.StepSeconds(0.25);
    EXPECT_TRUE(SocialLines().empty());
    world.engine().QueueFocusChange(false);
    // The retry goes through the delay again, then activates the app and replays both held events.
    world.StepSeconds(0.25);
    EXPECT_EQ(Names(SocialLines()), (std::vector<std::string>{"activateApp", "level_start", "level_finish"}));

    // Once initialised, every focus loss reports another activation.
    world.engine().QueueFocusChange(true);
    world.Step();
    world.engine().QueueFocusChange(false);
    world.Step();
    // The last line was "level_finish" before this focus loss, so finding "activateApp" at the end
    // proves a new activation. One frame is enough, as there is no initialisation left to wait
    // for.
    EXPECT_EQ(Names(SocialLines()).back(), "activateApp");
}
