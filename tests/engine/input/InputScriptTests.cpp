/*
 * Checks timed input scripts as text, as files and as playback. The parsing tests compare the
 * events, frames, error positions and size limit that ParseInputScript yields for a string, and
 * LoadInputScript is given files it must refuse. The playback tests step a HeadlessWorld by hand:
 * events that are queued or played reach InputLog, which stamps them with the frame number, so a
 * recorded session can be compared with its replay event by event. The remaining tests settle
 * which clock a replay runs on and how StartScriptedInput reports failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using namespace engine::input;
using engine::testing::HeadlessWorld;

TEST(InputScript, ParsesEveryKindOfLineWithCommentsAndBlankLines) {
    const char* text =
        "# a tap and a swipe\n"
        "\n"
        "0.5 down 0 100 200   # finger down\n"
        "0.5 move 0 110.5 220\n"
        "0.75 up 0 110.5 220\n"
        "1 key down space\n"
        "1.25 key up space\n"
        "2 focus lost\n"
        "2.5 focus gained\n"
        "3 frame 0.016666\n"
        "4 pad added 0\n"
        "4 pad down 0 a\n"
        "4.5 pad up 0 a\n"
        "5 pad stick 1 0.5 -0.25   # pad 1's left stick\n"
        "5 move 0 120 230 pad\n"
        "5 up 0 120 230 keys\n"
        "6 pad removed 0\n";
    InputScript s = ParseInputScript(text, "tap.txt");
    // The script has fifteen timed lines but yields fourteen events, because the frame line goes
    // to s.frames instead. The comment line and the blank line yield nothing.
    ASSERT_EQ(s.events.size(), 14u);
    // Two lines share the time 0.5, which is allowed: times may repeat but not go back, and equal
    // times keep the order of the text.
    EXPECT_EQ(s.events[0].time, 0.5);
    EXPECT_EQ(s.events[0].event, InputEvent::Pointer(InputEventType::PointerDown, 0, {100, 200}));
    EXPECT_EQ(s.events[1].event, InputEvent::Pointer(InputEventType::PointerMove, 0, {110.5f, 220}));
    EXPECT_EQ(s.events[2].event.type, InputEventType::PointerUp);
    EXPECT_EQ(s.events[3].event, InputEvent::Key(true, "space"));
    EXPECT_EQ(s.events[4].event, InputEvent::Key(false, "space"));
    EXPECT_EQ(s.events[5].event, InputEvent::Focus(false));
    EXPECT_EQ(s.events[6].event, InputEvent::Focus(true));
    EXPECT_EQ(s.events[7].event, InputEvent::PadPlug(true, 0));
    EXPECT_EQ(s.events[8].event, InputEvent::PadButton(true, 0, "a"));
    EXPECT_EQ(s.events[9].event, InputEvent::PadButton(false, 0, "a"));
    // The floats here are compared exactly. That works because 0.5 and -0.25 have exact binary
    // forms, so no rounding can creep in between text and value.
    EXPECT_EQ(s.events[10].event, InputEvent::PadStick(1, {0.5f, -0.25f}));
    EXPECT_EQ(s.events[11].event,
              InputEvent::Pointer(InputEventType::PointerMove, 0, {120, 230}).From(InputDevice::Gamepad));
    // The optional last word of a pointer line names the device behind the pointer: "pad" gave
    // Gamepad on the move above, "keys" gives Keyboard on this up.
    EXPECT_EQ(s.events[12].event.device, InputDevice::Keyboard);
    EXPECT_EQ(s.events[13].event, InputEvent::PadPlug(false, 0));
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0].delta, 0.016666);
}

TEST(InputScript, MalformedLinesNameTheFileAndLine) {
    // The line is counted from 1 and the message is matched as a part of the full text, so a case
    // can quote just the words that matter.
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"0 down 0 1 2\nsoon down 0 1 2\n", 2, "expected a time in seconds, got 'soon'"},
        {"1 down 0 1 2\n0.5 up 0 1 2\n", 2, "is earlier than the line before"},
        {"# header\n\n1 down 0 1\n", 3, "expected 'down POINTER X Y'"},
        {"1 down -1 1 2\n", 1, "expected 'down POINTER X Y'"},
        {"1 move 0 x 2\n", 1, "expected 'move POINTER X Y'"},
        {"1 up 0 290 1e39\n", 1, "expected 'up POINTER X Y'"},  // beyond a float
        {"1 down 0 -1e39 2\n", 1, "expected 'down POINTER X Y'"},
        {"1 jump\n", 1, "unknown event 'jump'"},
        {"1 key press a\n", 1, "expected 'key down NAME' or 'key up NAME'"},
        {"1 focus maybe\n", 1, "expected 'focus gained' or 'focus lost'"},
        {"1 frame -0.1\n", 1, "expected 'frame SECONDS'"},
        {"-1 down 0 1 2\n", 1, "expected a time in seconds"},
        {"1\n", 1, "expected an event after the time"},
        {"1 down 0 1 2 mouse\n", 1, "optionally followed by 'keys' or 'pad'"},
        {"1 pad stick 0 1.5 0\n", 1, "'pad stick PAD X Y'"},  // beyond full deflection
        {"1 pad down -1 a\n", 1, "'pad down PAD BUTTON'"},
        {"1 pad down 0\n", 1, "'pad down PAD BUTTON'"},
        {"1 pad added\n", 1, "'pad added PAD'"},
        {"1 pad wiggle 0\n", 1, "'pad added PAD'"},
        {"clock fast\n", 1, "expected 'clock RATE' (frames a second, 3 to 1000)"},
        {"clock 2\n", 1, "expected 'clock RATE'"},
        {"clock 60 fps\n", 1, "expected 'clock RATE'"},
        {"clock jitter\n", 1, "'clock jitter SEED'"},
        {"clock jitter -1\n", 1, "'clock jitter SEED'"},
        {"# c\nclock 30\nclock 30\n", 3, "the clock is stated twice (first on line 2)"},
        {"0.5 key down a\nclock 30\n", 2, "the clock line must come before the first event"},
    };
    for (const Case& c : cases) {
        try {
            ParseInputScript(c.text, "play.txt");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test at the first one that parses.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the message begins with the prefix, such as "play.txt:2: ".
            EXPECT_EQ(what.rfind("play.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
    // A file that cannot be opened raises the same exception type as a malformed line, so callers
    // need one handler for both.
    EXPECT_THROW(LoadInputScript("/nonexistent/input.txt"), InputScriptError);
}

// The limit covers events and frames together, so a script with half of each is already full.
TEST(InputScript, AScriptHoldsAtMostAMillionEventsAndFrames) {
    std::string text;
    text.reserve(kMaxScriptEvents * 10 + 16);
    // One pass adds one frame and one event, so kMaxScriptEvents / 2 passes reach the limit
    // exactly, and that text must still parse.
    for (size_t i = 0; i < kMaxScriptEvents / 2; ++i) text += "0 frame 0\n0 focus lost\n";
    EXPECT_EQ(ParseInputScript(text, "full.txt").events.size(), kMaxScriptEvents / 2);
    // The comment does not count towards the limit; the frame after it is the first entry too
    // many.
    text += "# one more\n0 frame 0\n";
    try {
        ParseInputScript(text, "full.txt");
        FAIL() << "accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.line(), static_cast<int>(kMaxScriptEvents) + 2);
        EXPECT_NE(std::string(e.what()).find("more than the limit of 1000000 events and frames"),
                  std::string::npos)
            << e.what();
    }
}

// Special and oversized files are refused on the open file, before anything is read.
TEST(InputScript, LoadingRefusesSpecialFilesAndFilesOver64MiB) {
    HeadlessWorld world;
    const auto fifo = world.dataDir() / "fifo.txt";
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a loader
    // that simply opened and read the path would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = world.dataDir() / "zero.txt";
    // The link must be judged by what it leads to: /dev/zero delivers bytes without end, so
    // reading until the end of the file would never finish.
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto huge = world.dataDir() / "huge.txt";
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // resize stretches it to one byte over the limit.
    std::ofstream(huge) << "0 frame 0\n";
    std::filesystem::resize_file(huge, kMaxScriptBytes + 1);  // sparse: nothing is written
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {fifo, "is not a regular file"},
        {zero, "is not a regular file"},
        {huge, "is larger than the limit of 64 MiB"},
    };
    for (const auto& [file, reason] : cases) {
        try {
            LoadInputScript(file.string());
            ADD_FAILURE() << file;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ":0: " + reason);
        }
    }
}

namespace {

// An event together with the frame it arrived in. The defaulted comparison lets whole logs be
// compared, so the right event in the wrong frame counts as a difference.
struct Received {
    int64_t frame;
    InputEvent event;
    bool operator==(const Received&) const = default;
};

// Collects what the game receives, frame by frame.
struct InputLog {
    // Declared before the connections and therefore destroyed after them, so the vector outlives
    // the objects that tie the handler to the signals.
    std::vector<Received> events;
    ScopedConnection pointers, keys, pads;
    // One handler serves all three signals, which keeps pointer, key and pad events in a single
    // list in order of arrival. It captures this, so an InputLog must stay at one address while it
    // is subscribed.
    explicit InputLog(InputSystem& input) {
        auto put = [this](const InputEvent& e) { events.push_back({Time::frameCount(), e}); };
        pointers = ScopedConnection(input.pointerEvent, input.pointerEvent.Subscribe(put));
        keys = ScopedConnection(input.keyEvent, input.keyEvent.Subscribe(put));
        pads = ScopedConnection(input.padEvent, input.padEvent.Subscribe(put));
    }
};

// Focus changes reach components through a callback and not through the three signals InputLog
// listens to, so they need a witness of their own. The vector belongs to the test; the component
// just points to it.
struct FocusWatcher : Component {
    std::vector<bool>* seen;
    explicit FocusWatcher(std::vector<bool>* s) : seen(s) {}
    void OnApplicationFocus(bool focused) override { seen->push_back(focused); }
};

}  // namespace

TEST(InputScript, ReplayDeliversEventsInTheFrameTheClockReachesTheirTime) {
    HeadlessWorld world;
    auto& input = InputSystem::Get();
    InputLog log(input);
    std::vector<bool> focus;
    GameObject::Create("watcher").AddComponent<FocusWatcher>(&focus);
    input.recorder().Play(
        ParseInputScript("0.05 down 0 10 20\n0.05 key down a\n0.1 up 0 10 20\n0.2 focus lost\n", "s"));

    // The script's earliest events are due at 0.05, so a clock at 0.04 must release nothing.
    world.Step(0.04);  // clock 0.04
    EXPECT_TRUE(log.events.empty());
    world.Step(0.02);  // 0.06: the down and the key
    EXPECT_TRUE(input.IsPointerDown(0));
    EXPECT_TRUE(input.GetKeyDown("a"));
    world.Step(0.02);  // 0.08
    // GetKeyDown holds just for the frame of the press, while GetKey stays true for as long as the
    // key is held.
    EXPECT_TRUE(input.GetKey("a"));
    EXPECT_FALSE(input.GetKeyDown("a"));
    world.Step(0.02);  // 0.10
    EXPECT_FALSE(input.IsPointerDown(0));
    // Ten more frames take the clock from 0.10 to 0.30, past the focus loss at 0.2, which is the
    // script's last event. Playback then ends by itself.
    world.StepFrames(10, 0.02);
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    EXPECT_FALSE(Application::isFocused());
    EXPECT_FALSE(input.recorder().isPlaying());
    // The first step is frame 1. The clock passes 0.05 in the second step and reaches 0.1 in the
    // fourth, hence the frames 2 and 4. The list also shows that losing focus sends no release for
    // the key still held.
    EXPECT_EQ(log.events,
              (std::vector<Received>{{2, InputEvent::Pointer(InputEventType::PointerDown, 0, {10, 20})},
                                     {2, InputEvent::Key(true, "a")},
                                     {4, InputEvent::Pointer(InputEventType::PointerUp, 0, {10, 20})}}));
}

TEST(InputScript, ARecordedSessionReplaysTheSameEventsInTheSameFrames) {
    std::vector<Received> original, replayed;
    // Holds the path of the recording at first and its text later, because the file has to be read
    // while the first world's data folder is still there.
    std::string recording;
    // Uneven frame lengths, as a person's session has them.
    const double deltas[] = {0.016, 0.021, 0.013, 0.0333, 0.017, 0.016, 0.019};
    {
        HeadlessWorld world;
        auto& input = InputSystem::Get();
        InputLog log(input);
        recording = (world.dataDir() / "session.txt").string();
        std::string error;
        // The steps below take their lengths from the table, not from this clock. The setting is
        // passed so that the file states it, which is checked after parsing.
        ASSERT_TRUE(input.recorder().StartRecording(recording, ClockSetting::Jitter(3), error)) << error;
        for (size_t i = 0; i < std::size(deltas); ++i) {
            if (i == 1) input.Queue(InputEvent::Pointer(InputEventType::PointerDown, 0, {100.25f, 300.5f}));
            // Neither a third nor two thirds has a finite decimal form, so the recording must
            // write enough digits for the text to read back as the very same float.
            if (i == 3)
                input.Queue(InputEvent::Pointer(InputEventType::PointerMove, 0, {1.0f / 3, 2.0f / 3}));
            if (i == 3) input.Queue(InputEvent::Key(true, "escape"));
            if (i == 5) input.Queue(InputEvent::Pointer(InputEventType::PointerUp, 0, {1.0f / 3, 2.0f / 3}));
            // A gamepad session: plugged in, stick pushed (the joystick's finger with it), A, unplugged.
            if (i == 2) input.Queue(InputEvent::PadPlug(true, 0));
            if (i == 4) input.Queue(InputEvent::PadStick(0, {1.0f / 3, -0.7f}));
            if (i == 6)
                input.Queue(
                    InputEvent::Pointer(InputEventType::PointerDown, 0, {7, 9}).From(InputDevice::Gamepad));
            if (i == 5) input.Queue(InputEvent::PadButton(true, 0, "a"));
            if (i == 6) input.Queue(InputEvent::PadPlug(false, 0));
            world.Step(deltas[i]);
        }
        // Recording has to end before the file is read back, so that the text is complete.
        input.recorder().StopRecording();
        original = log.events;
        // Keep the file past this world's data folder.
        std::ifstream in(recording);
        std::stringstream text;
        text << in.rdbuf();
        recording = text.str();
    }
    ASSERT_EQ(original.size(), 9u);
    EXPECT_EQ(original.back().event.device, InputDevice::Gamepad);
    {
        // The first world is gone by now, so the new one counts its frames from the start again.
        // Without that, the frame numbers in the two logs could not match.
        HeadlessWorld world;
        auto& input = InputSystem::Get();
        InputLog log(input);
        InputScript script = ParseInputScript(recording, "session.txt");
        // Each step leaves a frame line, even the first one, in which no event was queued.
        EXPECT_EQ(script.frames.size(), std::size(deltas));
        EXPECT_EQ(script.clock, ClockSetting::Jitter(3));
        // The checks on the script come before this line because it is moved from here.
        // NextFrameDelta then hands out the recorded frame lengths one by one, and the loop ends
        // when it has none left.
        input.recorder().Play(std::move(script));
        while (auto dt = input.recorder().NextFrameDelta()) world.Step(*dt);
        replayed = log.events;
    }
    EXPECT_EQ(replayed, original);
}

TEST(InputScript, ASessionReplaysOnTheClockItWasPlayedOnAndSaysSoWhenAskedForAnother) {
    // A frame line marks a script as a recorded session, as opposed to one written by hand; the
    // two are treated differently when no clock is stated.
    const char* recorded = "0.0166 frame 0.0166\n";
    // What the file says, the clock the run asked for, the clock it must get, and a part of the
    // notice that explains a difference.
    struct Case {
        std::string script;
        ClockSetting asked;
        ClockSetting replayed;
        const char* notice;  // "" for none
    };
    // A stated clock wins over the one asked for. With "clock 30", asking for Jitter(2) gives
    // Fixed(30) and a notice, whereas asking for the real clock, ClockSetting{}, gives Fixed(30)
    // silently. With no clock stated, a steady 60 applies, except when a script without frame
    // lines meets the real clock.
    const Case cases[] = {
        // Files from before scripts stated their clock were all played at 60.
        {"1 key down a\n", ClockSetting::Fixed(), ClockSetting::Fixed(), ""},
        {recorded, ClockSetting{}, ClockSetting::Fixed(), ""},
        {"1 key down a\n", ClockSetting::Fixed(30), ClockSetting::Fixed(),
         "s.txt was played with a steady 60 frames a second (it states no clock): it replays with that "
         "clock, not with a steady 30 frames a second"},
        // Watching a hand-written script in the window keeps the real clock.
        {"1 key down a\n", ClockSetting{}, ClockSetting{}, ""},
        {"clock 30\n1 key down a\n", ClockSetting{}, ClockSetting::Fixed(30), ""},
        {"clock 30\n1 key down a\n", ClockSetting::Fixed(30), ClockSetting::Fixed(30), ""},
        {"clock 30\n1 key down a\n", ClockSetting::Jitter(2), ClockSetting::Fixed(30),
         "s.txt was played with a steady 30 frames a second: it replays with that clock, not with frame "
         "jitter with seed 2"},
        {"clock jitter 7\n", ClockSetting::Jitter(8), ClockSetting::Jitter(7),
         "not with frame jitter with seed 8"},
        {std::string("clock real\n") + recorded, ClockSetting::Fixed(), ClockSetting{},
         "s.txt was played with the real clock: it replays with its recorded frames, not with a steady 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + " asked " + c.asked.Describe());
        const ReplayClock replay = ClockForReplay(ParseInputScript(c.script, "s.txt"), c.asked, "s.txt");
        EXPECT_EQ(replay.clock, c.replayed) << replay.clock.Describe();
        // An empty notice needs its own exact check, because searching for an empty string
        // succeeds in any text.
        if (*c.notice == 0)
            EXPECT_EQ(replay.notice, "");
        else
            EXPECT_NE(replay.notice.find(c.notice), std::string::npos) << replay.notice;
    }
    // What the run is told, and the warning that tells the player.
    HeadlessWorld world;
    const std::string path = (world.dataDir() / "thirty.txt").string();
    std::ofstream(path) << "# played at 30\nclock 30\n0.5 key down a\n";
    // The clock goes in as the one asked for and comes out as the one to run with, here from 60 to
    // 30.
    ClockSetting clock = ClockSetting::Fixed();
    std::string error;
    ASSERT_TRUE(StartScriptedInput(InputSystem::Get().recorder(), path, std::nullopt, clock, error)) << error;
    EXPECT_EQ(clock, ClockSetting::Fixed(30));
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u);
}

TEST(InputScript, RecordingToAnUnwritablePathFailsWithAMessage) {
    HeadlessWorld world;
    std::string error;
    // Passed by reference to both calls below. The first is given just a path to record to, the
    // second just a script to play.
    ClockSetting clock;
    EXPECT_FALSE(StartScriptedInput(InputSystem::Get().recorder(), std::nullopt, "/nonexistent/dir/rec.txt",
                                    clock, error));
    EXPECT_NE(error.find("/nonexistent/dir/rec.txt"), std::string::npos);
    std::ofstream(world.dataDir() / "bad.txt") << "0 down 0 1 2\n0.1 tap 0\n";
    EXPECT_FALSE(StartScriptedInput(InputSystem::Get().recorder(), (world.dataDir() / "bad.txt").string(),
                                    std::nullopt, clock, error));
    // The parser's own message, with file and line, must come through in the error string, and no
    // exception may escape.
    EXPECT_NE(error.find("bad.txt:2: unknown event 'tap'"), std::string::npos) << error;
}
