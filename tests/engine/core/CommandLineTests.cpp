/*
 * Feeds argument lists to ParseCommandLine and checks the options it fills in, or a telling part
 * of the error it returns.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using engine::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
    // Mixes both spellings, a value as the next argument and one joined by an equals sign. --watch
    // is accepted here because --level is given too.
    auto r = ParseCommandLine({"--headless", "--frames", "10", "--seconds=2.5", "--size", "720x1280",
                               "--fixed-dt", "--data-dir", "/tmp/x", "--level", "Level_2", "--watch"});
    // Stops the test on a parse error, before the optional values below are dereferenced.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.fixedDt);
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.width, 720);
    EXPECT_EQ(*r.options.height, 1280);
    EXPECT_EQ(*r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.level, "Level_2");
    EXPECT_TRUE(r.options.watch);
}

TEST(CommandLine, RejectsUnknownAndMalformedOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // "0x100" is a width of zero, not a hexadecimal number, and "nan" is text that common number
    // parsers accept, so both need a refusal of their own. --headless takes no value, so
    // "--headless=yes" counts as unknown.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option"},
                                           {{"--frames", "ten"}, "--frames"},
                                           {{"--frames", "-1"}, "--frames"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--size", "100"}, "--size"},
                                           {{"--size", "0x100"}, "--size"},
                                           {{"--seconds", "nan"}, "--seconds"},
                                           {{"--headless=yes"}, "unknown option"},
                                           {{"--watch"}, "--watch needs --level"}}) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.args[0] << ": " << r.error;
    }
}
