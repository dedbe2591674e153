// The plan of a small fixture level: what each rule draws lands where the level puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "devtools/Plan/LevelPlan.h"
#include "devtools/Plan/PlanRules.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SourceTree.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/support/TestPaths.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace Tools::Plan;

namespace {

// Stands in for a kind that a later gameplay folder brings, with its one-line plan rule.
struct PlanFixtureHold : engine::Component {
    std::vector<Vector3> points;  // placement points, local
};
// A constant at file scope, so the type is registered during static initialisation, before any
// test loads a fixture that names PlanFixtureHold.
const engine::ComponentRegistration<PlanFixtureHold> kHold("PlanFixtureHold", [](auto& type) {
    type.Field("points", &PlanFixtureHold::points);
});
constexpr Color kHoldColour{1, 0, 1, 1};
constexpr Color kPointColour{0, 1, 1, 1};
// Registered at start-up in the same way. The points are local to the hold, so they go through
// TransformPoint and follow its rotation and scale, while the hold's own disc uses its world
// position.
const PlanRule<PlanFixtureHold> kHoldOnPlan(PlanLayer::Objects, [](const PlanFixtureHold& hold,
                                                                   PlanPainter& plan) {
    plan.Disc(PlanPainter::Ground(hold.transform().position()), 0.3f, kHoldColour);
    for (const Vector3& p : hold.points)
        plan.Disc(PlanPainter::Ground(hold.transform().TransformPoint(p)), 0.12f, kPointColour);
});

// Takes 0xRRGGBB apart into channels from 0 to 1 with full alpha: 0x406080 becomes 64/255, 96/255
// and 128/255, about 0.25, 0.38 and 0.50.
constexpr Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}
// The blend starts at the lower colour, so alpha is the share of the top one. For the shipment
// area over the floor, red is 0.6 * 1.0 + 0.4 * 0.25, about 0.70.
Color Over(const Color& top, float alpha, const Color& under) {
    return Color::Lerp(under, top, alpha);
}

// The fixture level with the game's real hero prefab beside it.
struct PlanWorld {
    assets_test::AssetWorld assets;
    std::string name;
    explicit PlanWorld(std::string fixture = "Plan_Fixture") : name(std::move(fixture)) {
        const std::filesystem::path real = engine::SourceAssetsDir();
        // The game's own project settings (its layers) replace the test world's.
        const auto options =
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        for (const char* folder : {"configs", "animation", "project", "resources/prefabs"}) {
            std::filesystem::create_directories(assets.folder.path() / folder);
            std::filesystem::copy(real / folder, assets.folder.path() / folder, options);
        }
        std::filesystem::create_directories(assets.folder.path() / "resources/levels");
        // Only the named fixture is copied from the test data, not the whole folder, because
        // another test checks the list of levels word for word.
        std::filesystem::copy(std::filesystem::path(testsupport::TestDataDir()) / "levels" / (name + ".json"),
                              assets.folder.path() / "resources/levels" / (name + ".json"));
    }
    PlanPicture Draw() {
        // The asset path leaves out the resources folder and the .json ending.
        engine::GameObject* level = assets.db().LoadPrefab("levels/" + name);
        // Draw takes a reference, so a fixture that failed to load has to stop the test here.
        if (!level) throw std::runtime_error("no fixture level");
        return LevelPlan::Draw(*level, name);
    }
};

// Uses the picture's own mapping from ground to pixels, so the tests speak in metres at whatever
// scale was drawn. A point outside the picture gives transparent black, which is near none of the
// colours expected here.
Color PixelAt(const PlanPicture& pic, Vector2 ground) {
    const Vector2 p = pic.ToPixel(ground);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) return {0, 0, 0, 0};
    // Rows lie one after another with four bytes per pixel: in a picture 100 wide, pixel (3, 2)
    // starts at byte (2 * 100 + 3) * 4 = 812.
    const uint8_t* px = &pic.rgba[(static_cast<size_t>(y) * pic.width + x) * 4];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

::testing::AssertionResult Near(const Color& actual, const Color& expected) {
    // Compares the channel that differs most and ignores alpha. The limit of 0.03 lets a channel
    // be off by 7 steps of 255 but not by 8, which leaves room for rounding in blended colours.
    const float d = std::max(
        {std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= 0.03f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace

TEST(LevelPlan, EachPieceOfTheFixtureLevelIsDrawnWhereTheLevelPutsIt) {
    PlanWorld world;
    const PlanPicture pic = world.Draw();
    // Checked first because the scale can vary from picture to picture, and the sample points
    // below sit close to the edges of small shapes.
    ASSERT_EQ(pic.pixelsPerMetre, LevelPlan::kPixelsPerMetre);
    const Color floor = Hex(0x406080), wall = Hex(0xE0C090), shipment = Hex(0xFFD24A);
    struct Case {
        const char* what;
        Vector2 ground;  // x, z in metres, off the grid lines and away from labels
        Color expected;
    };
    // Most points are written as a centre plus a small offset, to miss what may be drawn on the
    // centre. The hold's sample lies about 0.17 metres from its centre, inside the 0.3 disc; its
    // placement points lie 0.6 away, outside that disc, so their colour can only come from their
    // own discs.
    const Case cases[] = {
        {"floor", {-0.6f, -0.4f}, floor},
        {"wall", {0.5f, 3.3f}, wall},
        {"shipment area, see-through over the floor",
         {1.5f + 0.55f, 1.5f + 0.45f},
         Over(shipment, 0.6f, floor)},
        {"hold", {-1.0f + 0.12f, -1.0f + 0.12f}, kHoldColour},
        {"hold's left placement point", {-1.6f, -1.0f}, kPointColour},
        {"hold's right placement point", {-0.4f, -1.0f}, kPointColour},
        {"real crate", {0.8f + 0.05f, -0.9f + 0.05f}, Hex(0xB87840)},
        {"real crate's east hold", {0.8f + 0.52f, -0.9f}, Hex(0xED40D9)},
        {"first hero, in its colour", {-1.5f + 0.17f, -2.2f - 0.17f}, Hex(0x4A90D9)},
        {"second hero", {1.5f + 0.17f, -2.2f - 0.17f}, Hex(0xD9534A)},
        {"waiting hero", {1.5f - 0.17f, 0.17f}, Hex(0x5CB85C)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(PixelAt(pic, c.ground), c.expected)) << c.what;
    // Past the floor's edge lies the void, not floor.
    EXPECT_FALSE(Near(PixelAt(pic, {3.4f, -0.4f}), floor));
}

// Covers the three exit codes: 0 with a picture, 2 when the request names no level of the folder
// or no output file, and 1 when the level exists but its content is refused.
TEST(LevelPlan, OnlyALevelOfTheFolderIsDrawnElseExitTwoWithTheLevels) {
    PlanWorld world;
    // Valid JSON with a block of zero height, so the name is accepted and the failure comes from
    // the content.
    world.assets.Write(
        "resources/levels/Broken.json",
        R"({ "children": [ { "components": [ { "type": "Block", "fields": { "size": [1, 0, 1] } } ] } ] })");
    const std::filesystem::path file = world.assets.folder.path() / "plan.png";
    struct Case {
        std::string name;
        std::filesystem::path file;
        int exitCode;
    };
    const Case cases[] = {
        {"Plan_Fixture", file, 0},        {"Plan_Fixture", "", 2},        {"Nope", file, 2},
        {"../scenes/Game", file, 2},      {"/etc/passwd", file, 2},       {"", file, 2},
        {"levels/Plan_Fixture", file, 2}, {"Plan_Fixture.json", file, 2}, {"Broken", file, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.name + "'");
        // Clears the picture of an earlier case, so the check below sees only what this call
        // wrote. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        std::ostringstream out, err;
        EXPECT_EQ(LevelPlan::Write(world.assets.db(), c.name, c.file, out, err), c.exitCode);
        // A refused request must not leave an empty or partial file behind either.
        EXPECT_EQ(std::filesystem::exists(file), c.exitCode == 0);
        if (c.exitCode == 0) {
            std::ifstream png(file, std::ios::binary);
            char magic[4] = {};
            png.read(magic, 4);
            // The PNG signature has one byte before the letters, hence the comparison from the
            // second byte on.
            EXPECT_EQ(std::string(magic + 1, 3), "PNG");
        } else if (c.exitCode == 2 && !c.file.empty()) {
            // Broken is listed although it cannot be drawn: the list says which levels exist, not
            // which are valid. The case without an output file is checked only for its exit code.
            EXPECT_NE(err.str().find("the levels in resources/levels are: Broken, Plan_Fixture"),
                      std::string::npos)
                << err.str();
        } else if (c.exitCode == 1) {
            // The message must lead to the exact place: first child, first component, field size.
            EXPECT_NE(err.str().find("resources/levels/Broken.json: /children/0/components/0/fields/size"),
                      std::string::npos)
                << err.str();
        }
    }
}

TEST(LevelPlan, APieceFarAwayKeepsThePictureASaneSize) {
    PlanWorld world;
    // The second block lies a billion metres away. Even at one pixel per metre, a picture spanning
    // both would be a billion pixels wide, so its size has to be limited by something other than
    // the extent of the level.
    world.assets.Write("resources/levels/Far.json", R"({ "children": [
        { "components": [ { "type": "Block", "fields": { "kind": "floor", "size": [4, 0.2, 4] } } ] },
        { "transform": { "position": [1e9, 0, -3e8] }, "components": [ { "type": "Block" } ] } ] })");
    const PlanPicture pic = LevelPlan::Draw(*world.assets.db().LoadPrefab("levels/Far"), "Far");
    EXPECT_LE(pic.width, 2100);
    EXPECT_LE(pic.height, 2600);
    // Limiting the size must not push the scale down to zero, where all ground points would fall
    // on one pixel.
    EXPECT_GT(pic.pixelsPerMetre, 0);
}

TEST(LevelPlan, PickUpsShowTheirKindAndModifiersShowWhatTheyDo) {
    PlanWorld world("PowerUps_Fixture");
    const PlanPicture pic = world.Draw();
    struct Case {
        const char* what;
        Vector2 ground;
        Color expected;
    };
    // The line is sampled halfway between its ends: the key box at (-2.6, 0.5) and crate A at
    // (-0.8, 1.4) give (-1.7, 0.95). The pick-ups are sampled at several distances from their
    // centres, to tell the symbol, the face and the rim apart.
    const Case cases[] = {
        {"speed pick-up, beside its bolt", {-1.2f + 0.22f, -1.5f}, Hex(0x2EA8FF)},
        {"speed pick-up's bolt", {-1.2f, -1.5f}, Hex(0xFFFFFF)},
        {"time pick-up's face", {0.0f - 0.12f, -1.5f - 0.1f}, Hex(0xFFFFFF)},
        {"time pick-up's rim", {0.0f, -1.5f - 0.3f}, Hex(0x9C6BFF)},
        {"money pick-up", {1.2f + 0.25f, -1.5f}, Hex(0xFFC73D)},
        {"money pick-up's inner ring", {1.2f + 0.18f, -1.5f}, Hex(0xB8870A)},
        {"line from the key box to crate A", {(-2.6f - 0.8f) / 2, (0.5f + 1.4f) / 2}, Hex(0xFF8C1A)},
        {"crate B marked as locked", {0.8f, 1.4f}, Hex(0xFF8C1A)},
        {"pink arrow over the crate that turns its holder", {2.6f, -3.0f}, Hex(0xE0457A)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(PixelAt(pic, c.ground), c.expected)) << c.what;
    // The slow sack's dashed ring crosses the floor around it.
    int ringPixels = 0;
    // A dashed ring has gaps, so one sample could miss it. This tries 72 directions with about 20
    // distances each, from 0.35 to 0.55 metres, and counts the hits.
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const float a = glm::radians(static_cast<float>(degrees));
        for (float r = 0.35f; r < 0.55f; r += 0.01f)
            if (Near(PixelAt(pic, Vector2(2.6f, 0.5f) + r * Vector2(std::cos(a), std::sin(a))),
                     Hex(0x4A4073)))
                ++ringPixels;
    }
    // Low compared with the roughly 1440 samples, since a thin dashed line covers only a small
    // part of the band searched.
    EXPECT_GT(ringPixels, 20);
    // This point is 0.45 metres from (2.6, -1.2), in the middle of the band searched above, so a
    // ring of the same size around that spot would be likely to show here.
    EXPECT_FALSE(Near(PixelAt(pic, {2.6f + 0.45f, -1.2f}), Hex(0x4A4073))) << "only round the slow sack";
}
