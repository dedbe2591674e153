/*
 * Feeds argument lists to ParseCommandLine and checks the result, which carries an options struct
 * and an error string that is empty on success. One test reads a long valid line into its options,
 * one runs a table of bad lines and looks for part of the expected error text, and the last checks
 * which clock setting the clock options produce. Each list is parsed by its own call, so the cases
 * don't depend on one another.
 */
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"

using engine::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
    // A value may be the next argument (--frames 10) or be joined by an equals sign
    // (--seconds=2.5); both forms are in this list.
    auto r =
        ParseCommandLine({"--headless", "--frames", "10", "--seconds=2.5", "--size", "720x1280", "--fixed-dt",
                          "--data-dir", "/tmp/x", "--level", "Level_2", "--watch", "--language", "pseudo"});
    // Has to stop the test on failure, because the lines below dereference values that are set
    // only when their option was parsed.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    // The argument after --fixed-dt is --data-dir, another option, so no rate is read and 60
    // applies.
    EXPECT_EQ(r.options.clock, engine::ClockSetting::Fixed(60));
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(*r.options.width, 720);
    EXPECT_EQ(*r.options.height, 1280);
    EXPECT_EQ(*r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.level, "Level_2");
    EXPECT_TRUE(r.options.watch);
    EXPECT_EQ(*r.options.language, "pseudo");
}

TEST(CommandLine, RejectsUnknownAndMalformedOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // Some entries sit just past a limit: 4294967296 is 2 to the power 32, one more than an
    // unsigned 32-bit seed can hold. A plain word after --fixed-dt is read as its rate, so "fast"
    // is an error of that option and not a stray argument.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option"},
                                           {{"--frames", "ten"}, "--frames"},
                                           {{"--frames", "-1"}, "--frames"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--size", "100"}, "--size"},
                                           {{"--size", "0x100"}, "--size"},
                                           {{"--seconds", "nan"}, "--seconds"},
                                           {{"--headless=yes"}, "unknown option"},
                                           {{"--watch"}, "--watch needs --level"},
                                           {{"--language", "fr"}, "--language takes en, es, de or pseudo"},
                                           {{"--language", "../es"}, "--language takes"},
                                           {{"--fixed-dt", "fast"}, "--fixed-dt takes a frame rate"},
                                           {{"--fixed-dt", "2"}, "--fixed-dt takes a frame rate"},
                                           {{"--fixed-dt=1001"}, "--fixed-dt takes a frame rate"},
                                           {{"--frame-jitter"}, "needs a value"},
                                           {{"--frame-jitter", "-3"}, "--frame-jitter needs a seed"},
                                           {{"--frame-jitter", "4294967296"}, "--frame-jitter needs a seed"},
                                           {{"--fixed-dt", "--frame-jitter", "1"}, "give one of them"},
                                           {{"--fixed-dt", "30", "--fixed-dt"}, "give one of them"}}) {
        auto r = ParseCommandLine(c.args);
        // Only a fragment has to match. An accepted line leaves the error empty, where find
        // returns npos, so it fails here too.
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

// The clock options, as a shell or the browser page's address hands them over.
TEST(CommandLine, TheClockIsRealUnlessARateOrAJitterSeedIsGiven) {
    using engine::ClockSetting;
    struct Case {
        std::vector<std::string> args;
        ClockSetting clock;
    };
    // Seed 0 counts as a given seed and must yield a jitter clock, not the real one.
    const Case cases[] = {
        {{"--headless"}, ClockSetting{}},
        {{"--fixed-dt"}, ClockSetting::Fixed(60)},
        {{"--fixed-dt", "--autoplay"}, ClockSetting::Fixed(60)},  // the rate is optional
        {{"--fixed-dt", "30", "--autoplay"}, ClockSetting::Fixed(30)},
        {{"--fixed-dt=144"}, ClockSetting::Fixed(144)},
        {{"--fixed-dt", "59.94"}, ClockSetting::Fixed(59.94)},
        {{"--frame-jitter", "7"}, ClockSetting::Jitter(7)},
        {{"--frame-jitter=0", "--headless"}, ClockSetting::Jitter(0)},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << c.args[0];
        EXPECT_EQ(r.options.clock, c.clock) << c.args[0] << ": " << r.options.clock.Describe();
    }
    // The rate uses up only the 30; the option after it must still be read.
    EXPECT_TRUE(ParseCommandLine({"--fixed-dt", "30", "--autoplay"}).options.autoplay);
}
