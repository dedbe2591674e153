// The autoplay bot on the real game: it wins through the player's input, and a plan that
// cannot be played says at which step and why.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "devtools/Autoplay/AutoplayBot.h"
#include "devtools/Autoplay/SolutionPlan.h"
#include "engine/core/SourceTree.h"
#include "tests/game/FlowTestWorld.h"

using Tools::Autoplay::AutoplayBot;
using Tools::Autoplay::PlanStep;
using Tools::Autoplay::SolutionPlan;
using Tools::Autoplay::SolutionPlanError;

TEST(SolutionPlan, ReadsStepsAndTimeoutsAndNamesTheLineOfAMistake) {
    const SolutionPlan plan = SolutionPlan::Parse(
        "# a comment\n take Crate HoldWest  # trailing comment\n\ntimeout 5\ndeliver Zone\ngo -1.5 2\nwait "
        "0.5\n",
        "p");
    ASSERT_EQ(plan.steps.size(), 4u);
    EXPECT_EQ(plan.steps[0].kind, PlanStep::Kind::Take);
    EXPECT_EQ(plan.steps[0].target, "Crate");
    EXPECT_EQ(plan.steps[0].hold, "HoldWest");
    EXPECT_EQ(plan.steps[0].line, 2);
    EXPECT_EQ(plan.steps[0].timeout, 20);
    EXPECT_EQ(plan.steps[1].timeout, 5);
    EXPECT_EQ(plan.steps[2].point, engine::Vector3(-1.5f, 0, 2));
    EXPECT_EQ(plan.steps[3].seconds, 0.5f);
    EXPECT_EQ(plan.victoryTimeout, 5);

    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad bad[] = {
        {"take Crate\nwalk 1 2\n", "p:2: unknown step 'walk'"},
        {"go 1\n", "p:1: expected 'go X Z'"},
        {"go nan 1\n", "p:1: expected 'go X Z'"},
        {"take\n", "p:1: expected 'take OBJECT [HOLD]'"},
        {"switch now\n", "p:1: expected 'switch'"},
        {"collect\n", "p:1: expected 'collect PICKUP'"},
        {"wait -1\n", "p:1: expected 'wait SECONDS'"},
        {"timeout 0\ntake Crate\n", "p:1: expected 'timeout SECONDS'"},
        {"# nothing but comments\n\n", "p: the plan has no steps"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            SolutionPlan::Parse(b.text, "p");
            ADD_FAILURE() << "accepted";
        } catch (const SolutionPlanError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

namespace {

// An empty plan folder of this process's own (test runs of other checkouts share the temp
// folder), removed when it goes.
struct PlanFolder {
    explicit PlanFolder(const std::string& name)
        : path(std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~PlanFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path path;
};

// Runs the game from its loading screen (level 1) with the bot until it finishes.
void PlayToTheEnd(flowtest::FlowWorld& flow, AutoplayBot& bot, float seconds = 60) {
    flow.world.scenes().LoadScene("Loading");
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !bot.finished(); ++frame) {
        bot.Update(1 / 60.0f);
        flow.world.Step(1 / 60.0f);
    }
}

}  // namespace

// A plan file is read only when it is a regular file of at most 64 KiB; a FIFO or a device
// in its place is refused at once instead of hanging or filling memory.
TEST(SolutionPlan, LoadingRefusesSpecialAndOversizedFiles) {
    PlanFolder folder("lanternfall-plan-files");
    const auto fifo = folder.path / "fifo.solution";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = folder.path / "zero.solution";
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto big = folder.path / "big.solution";
    std::ofstream(big) << "take Crate\n" << std::string(64 * 1024, '#') << "\n";
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {fifo, ": the plan is not a regular file"},
        {zero, ": the plan is not a regular file"},
        {big, ": the plan is larger than the limit of 64 KiB"},
        {folder.path / "none.solution", ": no solution plan (cannot read the file)"},
    };
    for (const auto& [file, message] : cases) {
        try {
            SolutionPlan::Load(file);
            ADD_FAILURE() << file;
        } catch (const SolutionPlanError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + message);
        }
    }
}

TEST(Autoplay, WinsTheFirstLevelThroughThePlayersInput) {
    flowtest::FlowWorld flow;
    AutoplayBot bot(engine::SourceAssetsDir());
    PlayToTheEnd(flow, bot);
    ASSERT_EQ(bot.state(), AutoplayBot::State::Won) << bot.Summary();
    EXPECT_EQ(bot.level(), "Level_1");
    EXPECT_GT(bot.winningTime(), 1.0f);
    EXPECT_EQ(bot.stars(), 3);
    EXPECT_EQ(flow.world.log().Count(engine::LogLevel::Error), 0u);
}

TEST(Autoplay, APlanThatCannotBePlayedSaysWhichStepFailedAndWhy) {
    struct Case {
        const char* plan;  // nullptr: no plan file at all
        const char* failure;
    };
    const Case cases[] = {
        {"take Nothing\n", "step 1 (line 1): no object named Nothing with holds in the level"},
        {"collect Crate\n", "step 1 (line 1): no pick-up named Crate in the level"},
        {"timeout 1\ngo 40 40\n", "step 1 (line 2): hero Hero could not finish 'go 40 40' within 1 s"},
        {"timeout 1\nswitch\n", "step 1 (line 2): hero Hero could not switch to another hero within 1 s"},
        {"timeout 4\ntake Crate\nwait 0.2\n",
         "the plan's 2 steps are done but the level was not won within 4 s"},
        {nullptr, "Level_1.solution: no solution plan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        const PlanFolder folder("autoplay_plans");
        if (c.plan) std::ofstream(folder.path / "Level_1.solution") << c.plan;
        flowtest::FlowWorld flow;
        AutoplayBot bot(engine::SourceAssetsDir(), folder.path);
        PlayToTheEnd(flow, bot);
        ASSERT_EQ(bot.state(), AutoplayBot::State::Failed) << bot.Summary();
        EXPECT_NE(bot.failure().find(c.failure), std::string::npos) << bot.failure();
    }
}

TEST(Autoplay, SaysWhereItIsWhenStoppedBeforeTheEnd) {
    // A plan that leaves the crate held: the bot plays its steps, then waits for a victory
    // that never comes; stopped on the way, it names the step or says it is waiting.
    const PlanFolder folder("autoplay_summary");
    std::ofstream(folder.path / "Level_1.solution") << "timeout 30\ntake Crate\n";
    flowtest::FlowWorld flow;
    AutoplayBot bot(engine::SourceAssetsDir(), folder.path);
    flow.world.scenes().LoadScene("Loading");
    std::string whilePlaying;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        if (bot.state() == AutoplayBot::State::Playing && whilePlaying.empty()) whilePlaying = bot.Summary();
        bot.Update(1 / 60.0f);
        flow.world.Step(1 / 60.0f);
    }
    EXPECT_EQ(whilePlaying, "Level_1: playing step 1 of 1");
    ASSERT_EQ(bot.state(), AutoplayBot::State::Playing) << bot.Summary();
    EXPECT_EQ(bot.Summary(), "Level_1: the plan's 1 steps are done, waiting for the victory");
}
