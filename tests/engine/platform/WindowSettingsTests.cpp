// The window's remembered place: written and read back, and every bad file read as defaults.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/platform/WindowSettings.h"
#include "engine/testing/HeadlessWorld.h"

using engine::WindowSettings;

namespace {

// The temporary stream is closed at the end of the statement, so the whole text is on disk before
// the caller goes on to Load. The folder has to exist already.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(WindowSettings, RoundTripsThroughTheDataFolderAndReplacesTheOldFile) {
    engine::testing::HeadlessWorld world;
    // The test doesn't create `sub`, so a Save that succeeds has made the folder itself.
    const auto file = world.dataDir() / "sub" / WindowSettings::kFileName;
    WindowSettings saved;
    saved.width = 720;
    saved.height = 1280;
    saved.x = -300;  // a monitor left of the main one
    saved.y = 40;
    saved.fullscreen = true;
    std::string error;
    ASSERT_TRUE(saved.Save(file, error)) << error;
    EXPECT_EQ(WindowSettings::Load(file), saved);

    // The second save goes over the first. The cleared x and y have to come back unset, so a
    // leftover -300 or 40 from the old file would break the equality.
    saved.fullscreen = false;
    saved.x.reset();
    saved.y.reset();
    ASSERT_TRUE(saved.Save(file, error)) << error;
    EXPECT_EQ(WindowSettings::Load(file), saved);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0u);
}

// Special files and oversized ones are refused on the open file, without blocking or
// reading them whole.
TEST(WindowSettings, AFifoALinkToADeviceOrAHugeFileGivesTheDefaults) {
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ needs that. A failed assert leaves only the maker, and
        // the loop still goes on to Load.
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "is not a regular file"},
        {"link to /dev/zero", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "is not a regular file"},
        {"over 64 KiB",
         [](const auto& file) {
             // Well-formed JSON with a usable width, so only its length can cause the refusal: the
             // 65536 letters alone fill 64 KiB, and the text around them goes past it.
             Write(file, "{\"width\": 800, \"pad\": \"" + std::string(65536, 'x') + "\"}");
         },
         "is larger than the limit of 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HeadlessWorld world;
        const auto file = world.dataDir() / WindowSettings::kFileName;
        c.make(file);
        EXPECT_EQ(WindowSettings::Load(file), WindowSettings{});
        EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, file.string())) << "names the file";
        EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, c.reason));
    }
}

// 8000 is below the 8192 limit, so the display alone decides: it becomes 1920 on a 1920 wide
// display and stays 8000 on a 20000 wide one. Where the display is smaller than kMinSize the
// minimum wins, even though the window then doesn't fit.
TEST(WindowSettings, ASavedSizeIsClampedToTheDisplayAndTo8192) {
    WindowSettings big;
    big.width = 8000;
    big.height = 8000;
    EXPECT_EQ(big.FitTo(1920, 1080).width, 1920);
    EXPECT_EQ(big.FitTo(1920, 1080).height, 1080);
    EXPECT_EQ(big.FitTo(20000, 20000).width, 8000);
    big.width = 9000;  // only a forged file or a caller gets past Load with this
    EXPECT_EQ(big.FitTo(20000, 20000).width, WindowSettings::kMaxSize);
    EXPECT_EQ(big.FitTo(100, 100).height, WindowSettings::kMinSize) << "never below what the HUD needs";
}

TEST(WindowSettings, SavingReplacesALinkAtTheTemporaryFileInsteadOfWritingThroughIt) {
    engine::testing::HeadlessWorld world;
    const auto file = world.dataDir() / WindowSettings::kFileName;
    const auto victim = world.dataDir() / "victim.txt";
    Write(victim, "precious");
    std::filesystem::create_symlink(victim, file.string() + ".tmp");
    std::string error;
    ASSERT_TRUE(WindowSettings{}.Save(file, error)) << error;
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    // Load gives the defaults for a file that isn't there too, so the check below is what proves
    // that one was written. It uses symlink_status, which doesn't follow links: a link moved into
    // place would not count as a regular file.
    EXPECT_EQ(WindowSettings::Load(file), WindowSettings{});
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
}

TEST(WindowSettings, AMissingOrBadFileGivesTheDefaultsForWhatIsWrong) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        WindowSettings expected;
        // A file that isn't there and a lone x or y fall back silently, so not every default comes
        // with a warning.
        bool warned;
    };
    WindowSettings sized;
    sized.width = 800;
    sized.height = 900;
    WindowSettings placed;
    placed.x = 10;
    placed.y = 20;
    WindowSettings fullscreen;
    fullscreen.fullscreen = true;
    // The brackets balance, so the text is valid JSON and only its depth is wrong. The string must
    // outlive `cases`, which keeps a bare pointer into it.
    const std::string kDeep = "{\"extra\": " + std::string(300, '[') + std::string(300, ']') + "}";
    // Each value is judged on its own: width 10 falls back to 540 while height 900 beside it is
    // kept. Out-of-range sizes get the default and are not clamped, so 8193 gives 540, not 8192.
    const Case cases[] = {
        {"missing", nullptr, {}, false},
        {"empty", "", {}, true},
        {"not json", "width=800", {}, true},
        {"an array", "[800, 900]", {}, true},
        {"truncated", "{\"width\": 800, \"hei", {}, true},
        {"comments are fine", "// window\n{\"width\": 800, \"height\": 900}", sized, false},
        {"too small", "{\"width\": 10, \"height\": 900}", {540, 900, {}, {}, false}, true},
        {"too large", "{\"width\": 800, \"height\": 1e9}", {800, 960, {}, {}, false}, true},
        {"huge unsigned", "{\"width\": 18446744073709551615}", {}, true},
        {"a fraction", "{\"width\": 800.5}", {}, true},
        {"a string", "{\"width\": \"800\"}", {}, true},
        {"half a position", "{\"x\": 10}", {}, false},
        {"a position off any desktop", "{\"x\": 10, \"y\": 99999999}", {}, true},
        {"a position", "{\"x\": 10, \"y\": 20}", placed, false},
        {"fullscreen as a number", "{\"fullscreen\": 1}", {}, true},
        {"fullscreen", "{\"fullscreen\": true, \"extra\": {}}", fullscreen, false},
        {"wider than 8192", "{\"width\": 8193, \"height\": 900}", {540, 900, {}, {}, false}, true},
        {"nested too deep", kDeep.c_str(), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HeadlessWorld world;
        const auto file = world.dataDir() / WindowSettings::kFileName;
        // An empty text still creates a file, which warns; only nullptr leaves the folder without
        // one.
        if (c.text) Write(file, c.text);
        EXPECT_EQ(WindowSettings::Load(file), c.expected);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Warning) > 0, c.warned);
        if (c.warned) {
            EXPECT_TRUE(world.log().Contains(file.string())) << "the warning names the file";
        }
    }
}
