// The window's remembered place: written and read back, and every bad file read as defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/WindowSettings.h"
#include "engine/testing/HeadlessWorld.h"

using engine::WindowSettings;

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(WindowSettings, RoundTripsThroughTheDataFolderAndReplacesTheOldFile) {
    engine::testing::HeadlessWorld world;
    // The test does not create the "sub" folder itself, so Save has to manage without it being
    // prepared.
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

    saved.fullscreen = false;
    // The position is optional. Saving without it must replace the file whole; a merge with the
    // old contents would bring back -300 and 40.
    saved.x.reset();
    saved.y.reset();
    ASSERT_TRUE(saved.Save(file, error)) << error;
    EXPECT_EQ(WindowSettings::Load(file), saved);
    // No temporary file may stay beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0u);
}

TEST(WindowSettings, AMissingOrBadFileGivesTheDefaultsForWhatIsWrong) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        // Values in the order width, height, x, y, fullscreen; an empty pair of braces means all
        // defaults.
        WindowSettings expected;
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
    // A bad value costs only what it belongs to: a width of 10 becomes 540 while the height of 900
    // stays. Text that cannot be parsed as an object, even one cut off after a good width, gives
    // all defaults. Half a position is dropped without a warning, but a position with an
    // impossible coordinate loses both halves and warns. Unknown keys are ignored.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case starts with an empty log, so a warning counted below belongs
        // to this case.
        engine::testing::HeadlessWorld world;
        const auto file = world.dataDir() / WindowSettings::kFileName;
        // A null text leaves the file out, which is normal and silent; an empty text writes an
        // empty file, which must warn.
        if (c.text) Write(file, c.text);
        EXPECT_EQ(WindowSettings::Load(file), c.expected);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Warning) > 0, c.warned);
        if (c.warned) {
            EXPECT_TRUE(world.log().Contains(file.string())) << "the warning names the file";
        }
    }
}
