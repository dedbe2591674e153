/*
 * Validates whole assets folders and checks how the project file turns into layer names and
 * collision masks. The validator tests compare the files counted and the problems found across
 * prefabs, configurations and scenes. The project tests read the static LayerMask and
 * CollisionMatrix, which reflect the project file of the world that is running. For that reason a
 * test with its own project file writes it before it creates the world.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetValidator.h"
#include "engine/assets/ProjectSettings.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// Searches the "file: pointer: message" text of the problems, so a test need not know their order.
bool Has(const ValidationReport& r, const std::string& text) {
    for (auto& p : r.problems)
        if (p.ToString().find(text) != std::string::npos) return true;
    return false;
}

TEST(AssetValidator, ReportsEveryBrokenFileAtOnce) {
    AssetWorld w;
    w.Write("resources/good.json", R"({ "components": [ { "type": "TestRoot" } ] })");
    w.Write("resources/levels/bad.json", R"({ "layer": "Nope" })");
    w.Write("configs/bad.json", R"({ "type": "TestConfig", "fields": { "coins": "x" } })");
    w.Write("scenes/Bad.json", R"({ "objects": [ { "prefab": "missing" } ] })");
    ValidationReport report = ValidateAssets(w.db());
    // Four files written above plus the project settings make five; good.json adds no problem,
    // which leaves three.
    EXPECT_EQ(report.files, 5u);  // project settings included
    EXPECT_EQ(report.problems.size(), 3u);
    EXPECT_TRUE(Has(report, "resources/levels/bad.json: /layer: unknown layer 'Nope'"));
    EXPECT_TRUE(Has(report, "configs/bad.json: /fields/coins: expected a whole number"));
    EXPECT_TRUE(Has(report, "scenes/Bad.json: /objects/0/prefab: no prefab 'missing'"));
}

TEST(AssetValidator, AcceptsTheShippedAssets) {
    engine::testing::HeadlessWorld world;  // the project's own assets folder
    ValidationReport report = ValidateAssets(AssetDatabase::Current());
    EXPECT_GE(report.files, 4u);
    // One failure per problem, so a broken asset shows up with its own text and not just as a
    // count.
    for (auto& p : report.problems) ADD_FAILURE() << p.ToString();
}

TEST(ProjectSettings, LayersAndTheCollisionMatrixComeFromTheProjectFile) {
    AssetWorld w;  // Default, UI at 5, Hero at 8, IgnoreHero at 9; Hero and IgnoreHero never collide
    EXPECT_EQ(LayerMask::NameToLayer("IgnoreHero"), 9);
    // An unknown name gives -1, which must not be used as a shift count; an unknown index gives an
    // empty name, even at 40, beyond a 32-bit mask.
    EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);  // not in this project's list
    EXPECT_EQ(LayerMask::LayerToName(8), "Hero");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Bits 0 and 8, so 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Hero"}), (1u << 0) | (1u << 8));
    // Checked in both directions, since the matrix has to be symmetric.
    EXPECT_FALSE(CollisionMatrix::Collides(8, 9));
    EXPECT_FALSE(CollisionMatrix::Collides(9, 8));
    EXPECT_TRUE(CollisionMatrix::Collides(8, 8));
    EXPECT_TRUE(CollisionMatrix::Collides(0, 9));
    EXPECT_EQ(CollisionMatrix::MaskFor(8) & (1u << 9), 0u);
}

// A sensor layer meets the layers it lists and nothing else, itself and unnamed layers
// included; the others keep their pairs.
TEST(ProjectSettings, SensorLayersMeetOnlyWhatTheyList) {
    AssetFolder folder;
    // Indices follow the order of the list: Default 0, Hero 1, Area 2, Sensor 3, Scout 4.
    folder.Write("project/ProjectSettings.json",
                 R"({ "layers": ["Default", "Hero", "Area", "Sensor", "Scout"],
                      "sensorLayers": { "Sensor": ["Hero", "Area"], "Scout": ["Hero"] } })");
    EngineSettings settings;
    settings.assetsPath = folder.path();
    engine::testing::HeadlessWorld world(settings);
    // The whole mask is compared: Hero and Area give 2 + 4 = 6, so Sensor's own bit 3 must be
    // clear.
    EXPECT_EQ(CollisionMatrix::MaskFor(3), LayerMask::GetMask({"Hero", "Area"}));
    EXPECT_EQ(CollisionMatrix::MaskFor(4), LayerMask::GetMask({"Hero"}));
    EXPECT_TRUE(CollisionMatrix::Collides(1, 3));
    EXPECT_FALSE(CollisionMatrix::Collides(0, 3));
    // Layer 20 has no name in this file.
    EXPECT_FALSE(CollisionMatrix::Collides(20, 4));
    EXPECT_TRUE(CollisionMatrix::Collides(0, 2));
    // The pairing shows in Hero's mask as well, although the file lists it only under the sensors:
    // bits 3 and 4, so 8 + 16 = 24.
    EXPECT_EQ(CollisionMatrix::MaskFor(1) & LayerMask::GetMask({"Sensor", "Scout"}),
              LayerMask::GetMask({"Sensor", "Scout"}));
}

TEST(ProjectSettings, ABrokenProjectFileIsReportedAndTheDefaultsStandIn) {
    AssetFolder folder;
    folder.Write("project/ProjectSettings.json",
                 R"({ "layers": ["Default", "Hero", "Hero"], "ignoredCollisions": [["Hero", "Heroo"]],
                      "sensorLayers": { "Heroes": ["Default"], "Hero": ["Defalt"] } })");
    EngineSettings settings;
    settings.assetsPath = folder.path();
    // Starting the world on a broken project file logs the problems and does not throw; the
    // explicit LoadProject below does throw.
    engine::testing::HeadlessWorld world(settings);
    EXPECT_THROW(AssetDatabase::Current().LoadProject(), AssetError);
    // This file lists no UI layer, so index 5 can only come from the defaults.
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error,
                                     "project/ProjectSettings.json: /layers/2: layer 'Hero' is named twice"));
    ValidationReport report = ValidateAssets(AssetDatabase::Current());
    EXPECT_TRUE(Has(report, "/ignoredCollisions/0/1: unknown layer 'Heroo' (did you mean 'Hero'?)"));
    EXPECT_TRUE(Has(report, "/sensorLayers/Heroes: unknown layer 'Heroes' (did you mean 'Hero'?)"));
    EXPECT_TRUE(Has(report, "/sensorLayers/Hero/0: unknown layer 'Defalt' (did you mean 'Default'?)"));
}

}  // namespace
