// The project's navigation settings file: outside input like any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/testing/HeadlessWorld.h"

// A refused file must leave the settings at their defaults, make LoadFile return false and log an
// error naming the field or the fault.
TEST(NavSettingsFile, ValuesTheirTypesCannotHoldKeepTheDefaultsWithAnError) {
    // The first number has 40 digits, more than a 64-bit integer can hold. 1e300 is a valid double
    // but far beyond a float. A tileSize of 4 has the right type and fails on its range alone.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"tileSize": 2506666666666666666666666666666666666666})", "/tileSize should be a whole number"},
        {R"({"tileSize": 64.5})", "/tileSize should be a whole number"},
        {R"({"cellSize": 1e300})", "/cellSize should be a number"},
        {R"({"cellSize": "0.2"})", "/cellSize should be a number"},
        {R"([0.2])", "not a JSON object"},
        {R"({"tileSize": 4})", "/tileSize within 8..250"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        // A new world for each case starts with its own log, so a message from an earlier case
        // cannot satisfy this one.
        engine::testing::HeadlessWorld world;
        const auto file = world.dataDir() / "navigation.json";
        std::ofstream(file) << text;
        engine::NavMeshBuildSettings settings;
        EXPECT_FALSE(settings.LoadFile(file));
        EXPECT_EQ(settings.tileSize, engine::NavMeshBuildSettings{}.tileSize);
        EXPECT_EQ(settings.cellSize, engine::NavMeshBuildSettings{}.cellSize);
        EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, message));
    }
    engine::testing::HeadlessWorld world;
    const auto file = world.dataDir() / "navigation.json";
    std::ofstream(file) << R"({"cellSize": 0.2, "tileSize": 32})";
    engine::NavMeshBuildSettings settings;
    EXPECT_TRUE(settings.LoadFile(file));
    EXPECT_EQ(settings.tileSize, 32);
    EXPECT_FLOAT_EQ(settings.cellSize, 0.2f);
}
