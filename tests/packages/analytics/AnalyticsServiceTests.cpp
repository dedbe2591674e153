// The service's own rules, over recording networks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/HeadlessWorld.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/analytics/EventBuffer.h"
#include "packages/analytics/EventFlusher.h"

using com::velmoor::analytics::AnalyticsService;
using com::velmoor::analytics::EventBuffer;
using com::velmoor::analytics::EventFlusher;
using com::velmoor::analytics::HolderItem;
using com::velmoor::analytics::IAnalyticsNetwork;
using com::velmoor::analytics::ParameterMap;
using com::velmoor::analytics::ParameterMapRef;
using com::velmoor::analytics::ParameterValue;
using engine::LogLevel;
using engine::testing::HeadlessWorld;

namespace AnalyticsServiceTestTypes {

// Writes every call to a shared journal; may be told to throw.
class RecordingNetwork : public IAnalyticsNetwork {
public:
    // The journal is held by reference and shared between networks, which makes the order of calls
    // across them visible. It must outlive the network.
    RecordingNetwork(std::string name, std::vector<std::string>& journal)
        : _name(std::move(name)), _journal(journal) {}
    void Init() override {
        // Written before the throw, so a failed initialisation still leaves its entry.
        _journal.push_back(_name + " init");
        if (throwOnInit) throw std::runtime_error("no SDK");
    }
    void Track(const std::string& eventName, ParameterMapRef parameters, bool sendBuffer) override {
        // Throws before anything is recorded, so a failed event appears neither in the journal nor
        // in received.
        if (throwOnTrack) throw std::runtime_error("track failed");
        // An entry reads "first level_start send 1": network, event, the send flag if set, and the
        // number of parameters. The number 99 marks a null map and so tells it apart from an empty
        // one, which gives 0.
        _journal.push_back(_name + " " + eventName + (sendBuffer ? " send" : "") + " " +
                           std::to_string(parameters ? parameters->Count() : 99));
        // Keeps the pointer itself, so tests can check whether two networks got the same map.
        received.push_back(parameters);
    }
    void OnApplicationPause(bool isPaused) override {
        _journal.push_back(_name + " pause " + (isPaused ? "true" : "false"));
    }

    bool throwOnInit = false;
    bool throwOnTrack = false;
    std::vector<ParameterMapRef> received;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

}  // namespace AnalyticsServiceTestTypes

using AnalyticsServiceTestTypes::RecordingNetwork;

namespace {

// The journal is declared before the networks because they take a reference to it on construction.
struct ServiceFixture : ::testing::Test {
    HeadlessWorld world;
    std::vector<std::string> journal;
    RecordingNetwork first{"first", journal};
    RecordingNetwork second{"second", journal};
    AnalyticsService& service = world.scenes()
                                    .persistentScene()
                                    .CreateGameObject("Analytics Service")
                                    .AddComponent<AnalyticsService>();

    // Hands over the networks in the order the tests expect calls to arrive. Init is left to the
    // tests, since some check behaviour before it.
    ServiceFixture() { service.Construct({&first, &second}); }
    // The change is just queued, so a frame has to run before the service hears of it.
    void Focus(bool focused) {
        world.engine().QueueFocusChange(focused);
        world.Step();
    }
};

}  // namespace

TEST_F(ServiceFixture, FocusChangesReachTheNetworksOnlyAfterInitWithTheFlagUnchanged) {
    Focus(false);
    Focus(true);
    EXPECT_TRUE(journal.empty());
    service.Init();
    // Removes the two init entries so that the comparison covers focus changes alone.
    journal.clear();
    Focus(false);
    Focus(true);
    // The focus flag is passed on without being inverted: losing focus arrives as "pause false"
    // and gaining it as "pause true".
    EXPECT_EQ(journal, (std::vector<std::string>{"first pause false", "second pause false",
                                                 "first pause true", "second pause true"}));
}

TEST_F(ServiceFixture, ANetworkThatThrowsOnInitIsLoggedAndTheRestStillStart) {
    first.throwOnInit = true;
    service.Init();
    // The entry for the second network shows that the exception from the first did not end the
    // loop. The service still counts as initialised afterwards.
    EXPECT_EQ(journal, (std::vector<std::string>{"first init", "second init"}));
    EXPECT_TRUE(service.IsInitialized());
    // The logged type name includes its namespace, written with a dot, so renaming
    // AnalyticsServiceTestTypes or moving the class changes the expected text.
    EXPECT_TRUE(world.log().Contains(LogLevel::Error,
                                     "Initialization failed for network: "
                                     "AnalyticsServiceTestTypes.RecordingNetwork \n with exception no SDK"));
}

TEST_F(ServiceFixture, TrackingGoesToEveryNetworkInOrderWithTheSameMapWhetherOrNotInitialised) {
    auto map = std::make_shared<ParameterMap>(ParameterMap{{"a", 1}});
    service.Track("level_start", map, true);
    service.Track("inter_ads_started", nullptr, false);
    // Init was never called here, yet both events arrive. The null map is counted as 0 and not 99,
    // so the service replaced it with an empty map before passing it on.
    EXPECT_EQ(journal, (std::vector<std::string>{"first level_start send 1", "second level_start send 1",
                                                 "first inter_ads_started 0", "second inter_ads_started 0"}));
    EXPECT_EQ(first.received[0].get(), map.get());
    EXPECT_EQ(first.received[1].get(), second.received[1].get());  // one empty map for all
}

TEST_F(ServiceFixture, ANetworkThatThrowsOnTrackStopsTheEventForLaterNetworksAndItsDebugLine) {
    first.throwOnTrack = true;
    // Unlike Init, Track lets the exception through to its caller. The first network throws before
    // recording and the second is not reached, so the journal stays empty.
    EXPECT_THROW(service.Track("level_start", nullptr, true), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(world.log().Contains("DEBUG_ANALYTICS_LOG"));
}

TEST(AnalyticsDebugLine, EntriesFollowEachOtherInMapOrderWithTheirTextForms) {
    struct Case {
        ParameterMap map;
        std::string line;
    };
    // An empty map gives the bare prefix without the event name, because the name is written once
    // per entry. In the last case 1.0f prints as 1, booleans are capitalised, and the empty value
    // leaves two spaces before its semicolon.
    const Case cases[] = {
        {{}, "DEBUG_ANALYTICS_LOG: "},
        {{{"level_number", 3}}, "DEBUG_ANALYTICS_LOG: ev : level_number : 3 ;"},
        {{{"b", true},
          {"f", false},
          {"p", 1.0f},
          {"q", 0.25f},
          {"s", std::string("win")},
          {"n", ParameterValue()}},
         "DEBUG_ANALYTICS_LOG: ev : b : True ;f : False ;p : 1 ;q : 0.25 ;s : win ;n :  ;"},
    };
    for (const Case& c : cases) EXPECT_EQ(AnalyticsService::DebugLine("ev", c.map), c.line);
}

TEST(EventFlusherRules, ReplaysInOrderThenClearsButKeepsEverythingWhenATrackThrows) {
    HeadlessWorld world;
    std::vector<std::string> journal;
    RecordingNetwork network("net", journal);
    EventBuffer buffer;
    buffer.Buffer().push_back(HolderItem{"one", std::make_shared<ParameterMap>()});
    // A null map is put in on purpose, to show that the flusher does not replace it the way the
    // service does.
    buffer.Buffer().push_back(HolderItem{"two", nullptr});
    EventFlusher flusher;

    network.throwOnTrack = true;
    // The replay fails on "one", and both entries remain, so a later flush can deliver them.
    EXPECT_THROW(flusher.FlushEvents(buffer, network), std::runtime_error);
    EXPECT_EQ(buffer.Buffer().size(), 2u);

    network.throwOnTrack = false;
    flusher.FlushEvents(buffer, network);
    // "one" held an empty map and gives 0, while "two" held null and gives 99.
    EXPECT_EQ(journal, (std::vector<std::string>{"net one 0", "net two 99"}));  // maps passed as held
    EXPECT_TRUE(buffer.Buffer().empty());
}
