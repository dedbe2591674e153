/*
 * Checks how the analytics component buffers events and writes them to its file. Events wait in
 * memory until the batch size is reached, SendEventsBuffer is called or the engine shuts down, and
 * each write appends. The tests read the file back to check order, parameter types and that the
 * activation key is absent.
 */
#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "tests/packages/analytics/AnalyticsTestSupport.h"

using namespace analytics_test;
using engine::testing::HeadlessWorld;
using sdk::appmetrics::AppMetrica;
using sdk::appmetrics::AppMetricsConfig;
using sdk::appmetrics::EventParameters;

namespace {
AppMetrica& MakeSdk(HeadlessWorld& world, int batchSize) {
    // The component lives in the persistent scene and gets its config before Activate is called.
    auto& sdk = world.scenes().persistentScene().CreateGameObject("AppMetrica").AddComponent<AppMetrica>();
    sdk.config = std::make_shared<AppMetricsConfig>();
    sdk.config->batchSize = batchSize;
    sdk.Activate("secret-key");
    return sdk;
}
}  // namespace

TEST(AppMetricaStandIn, WritesTypedParametersInOrderWhenSentOrWhenABatchFills) {
    HeadlessWorld world;
    AppMetrica& sdk = MakeSdk(world, 3);
    // One parameter of each kind, with an empty one last. The float must be written as 0.1,
    // without the extra digits that widening it to double would show.
    const EventParameters params{
        {"n", int32_t{7}}, {"f", 0.1f}, {"b", true}, {"s", std::string("win")}, {"x", std::monostate{}}};
    sdk.ReportEvent("a", params);
    sdk.ReportEvent("b", {});
    EXPECT_TRUE(AppMetricsLines().empty());
    sdk.ReportEvent("c", {});  // the batch is full
    auto lines = AppMetricsLines();
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(
        lines[0]["parameters"].dump(),
        R"({"n":{"type":"int","value":7},"f":{"type":"float","value":0.1},"b":{"type":"bool","value":true},)"
        R"("s":{"type":"string","value":"win"},"x":{"type":"null","value":null}})");
    EXPECT_EQ(lines[0]["timestamp"], 1'700'000'000);

    sdk.ReportEvent("d", {});
    sdk.SendEventsBuffer();
    EXPECT_EQ(Names(AppMetricsLines()).back(), "d");
    EXPECT_EQ(sdk.BufferedCount(), 0u);
    // Three lines from the full batch plus one from the explicit send.
    EXPECT_EQ(AppMetricsLines().size(), 4u);  // appended, nothing written twice
}

TEST(AppMetricaStandIn, TheRestOfTheBufferIsWrittenAtTheEndOfTheRunAndTheKeyNowhere) {
    std::string text;
    {
        HeadlessWorld world;
        // With a batch size of 20 a single event cannot fill the batch, so only the shutdown can
        // write it.
        MakeSdk(world, 20).ReportEvent("late", {});
        world.engine().Shutdown();
        // Read after the shutdown but while the world still exists, since its log is checked next.
        std::ifstream in(AppMetrica::EventsFile());
        text.assign(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(world.log().Contains("secret-key"));
    }
    EXPECT_NE(text.find("\"late\""), std::string::npos);
    EXPECT_EQ(text.find("secret-key"), std::string::npos);
}
