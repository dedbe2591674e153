// Blocks: one size for the solid, the shape and the baked navigation; colours from the
// level's palette; bad sizes refused with their place in the file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/assets/AssetValidator.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/MeshRenderer.h"
#include "game/Tools/Block.h"
#include "game/Tools/LevelPalette.h"
#include "tests/engine/assets/AssetTestSupport.h"

using engine::Vector3;
using Tools::Block;

namespace {

::testing::AssertionResult SameBox(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin,
                                   const Vector3& bMax) {
    // Compares the two corners axis by axis with a tolerance of 1e-4, since the boxes reach the
    // same place through different float sums. The first axis that differs is the one reported.
    for (int i = 0; i < 3; ++i)
        if (std::abs(aMin[i] - bMin[i]) > 1e-4f || std::abs(aMax[i] - bMax[i]) > 1e-4f)
            return ::testing::AssertionFailure() << "axis " << i << ": [" << aMin[i] << ", " << aMax[i]
                                                 << "] vs [" << bMin[i] << ", " << bMax[i] << "]";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Block, ColliderMeshAndNavigationShareTheOneSize) {
    assets_test::AssetWorld assets;
    // The wall is turned by 30 degrees so that a box which ignores rotation is caught. Its half
    // extent along x becomes 2 * cos 30 + 0.2 * sin 30, about 1.83, so around x = 1 the bounds run
    // from about -0.83 to 2.83 instead of from -1 to 3.
    assets.Write("resources/levels/Blocks.json", R"({
      "components": [ { "type": "LevelPalette" } ],
      "children": [
        { "name": "wall", "transform": { "position": [1, 0.6, 2], "rotation": [0, 30, 0] },
          "components": [ { "type": "Block", "fields": { "size": [4, 1.2, 0.4] } } ] },
        { "name": "floor", "transform": { "position": [0, -0.1, 0] },
          "components": [ { "type": "Block", "fields": { "kind": "floor", "size": [9, 0.2, 12] } } ] },
        { "name": "ramp", "transform": { "position": [-3, 0.25, 0] },
          "components": [ { "type": "Block", "fields": { "kind": "ramp", "size": [1, 0.5, 2] } } ] }
      ] })");
    engine::GameObject& level = engine::Instantiate(*assets.db().LoadPrefab("levels/Blocks"));
    assets.world->Step();
    for (const char* name : {"wall", "floor", "ramp"}) {
        SCOPED_TRACE(name);
        engine::GameObject& piece = level.transform().Find(name)->gameObject();
        const Block& block = *piece.GetComponent<Block>();
        Vector3 solidMin, solidMax;
        block.GetBounds(solidMin, solidMax);
        // The drawn mesh, placed as the renderer places it.
        const auto* mesh = piece.GetComponent<engine::MeshRenderer>()->mesh();
        ASSERT_NE(mesh, nullptr);
        // The corners start inside out, so the first vertex replaces both. A mesh without vertices
        // would leave them inverted and fail the comparison with the solid.
        Vector3 meshMin(1e9f), meshMax(-1e9f);
        for (const auto& v : mesh->vertices) {
            const Vector3 p = piece.transform().TransformPoint(v.position);
            meshMin = glm::min(meshMin, p);
            meshMax = glm::max(meshMax, p);
        }
        EXPECT_TRUE(SameBox(solidMin, solidMax, meshMin, meshMax));
        std::vector<Vector3> triangles;
        block.NavigationTriangles(triangles);
        // Without triangles the loop below would compare an inverted box, so an empty result is
        // stopped here with a clearer message.
        ASSERT_FALSE(triangles.empty());
        Vector3 navMin(1e9f), navMax(-1e9f);
        for (const Vector3& p : triangles) {
            // The navigation triangles are in the block's local space and need its transform
            // before they can be compared with the mesh in world space.
            navMin = glm::min(navMin, piece.transform().TransformPoint(p));
            navMax = glm::max(navMax, piece.transform().TransformPoint(p));
        }
        EXPECT_TRUE(SameBox(navMin, navMax, meshMin, meshMax));
    }
    // A ramp is a slope: its top rises from the front edge to the back.
    const auto* ramp =
        level.transform().Find("ramp")->gameObject().GetComponent<engine::MeshFilter>()->mesh.get();
    float frontTop = -1e9f, backTop = -1e9f;
    for (const auto& v : ramp->vertices) {
        // Vertices with negative z belong to the front edge, the others to the back. The reference
        // picks which of the two maxima the next line raises.
        float& top = v.position.z < 0 ? frontTop : backTop;
        top = std::max(top, v.position.y);
    }
    // The positions are local and centred, so a height of 0.5 spans -0.25 to 0.25. The front edge
    // has its highest vertex at the bottom, -0.25; a plain box would give 0.25 there.
    EXPECT_FLOAT_EQ(frontTop, -0.25f);
    EXPECT_FLOAT_EQ(backTop, 0.25f);
}

TEST(Block, TakesItsKindsColourOrTheNamedOneFromTheLevelsPalette) {
    assets_test::AssetWorld assets;
    // The palette file names just the wall and the accent. The floor is left out on purpose, to
    // show that a missing entry keeps the default palette's colour.
    assets.Write("configs/palettes/Test.json",
                 R"({ "type": "Palette", "fields": { "wall": "#FF0000", "accent": "#00FF00" } })");
    assets.Write("resources/levels/Colours.json", R"({
      "components": [ { "type": "LevelPalette", "fields": { "palette": "palettes/Test" } } ],
      "children": [
        { "name": "wall", "components": [ { "type": "Block" } ] },
        { "name": "accent", "components": [ { "type": "Block", "fields": { "color": "accent" } } ] },
        { "name": "floor", "components": [ { "type": "Block", "fields": { "kind": "floor" } } ] }
      ] })");
    engine::GameObject& level = engine::Instantiate(*assets.db().LoadPrefab("levels/Colours"));
    struct Case {
        const char* name;
        engine::Color expected;
    };
    // The wall block gives neither kind nor colour, so it comes out as a wall in #FF0000, which is
    // (1, 0, 0, 1). The accent block is also a wall by kind, but its named colour wins.
    const Case cases[] = {
        {"wall", {1, 0, 0, 1}}, {"accent", {0, 1, 0, 1}}, {"floor", Tools::Palette::Default().floor}};
    for (const Case& c : cases) {
        auto* renderer = level.transform().Find(c.name)->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << c.name;
        EXPECT_EQ(renderer->materialColor(), c.expected) << c.name;
    }
}

TEST(Block, ABadSizeInAFileIsReportedWithItsFileAndPointer) {
    // Zero is refused as well as negative numbers, and one bad axis is enough. Three bad axes
    // still make a single problem, because the size is reported as one field.
    const char* sizes[] = {"[-1, 1, 1]", "[1, 0, 1]", "[1, 1, -0.5]", "[0, 0, 0]"};
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        assets_test::AssetWorld assets;
        assets.Write("resources/levels/Bad.json", std::string(R"({ "children": [ { "name": "Wall",
            "components": [ { "type": "Block", "fields": { "size": )") +
                                                      size + " } } ] } ] }");
        const engine::ValidationReport report = engine::ValidateAssets(assets.db());
        // This has to stop the test on a mismatch, since the next line reads the first problem.
        ASSERT_EQ(report.problems.size(), 1u);
        const engine::AssetProblem& p = report.problems[0];
        EXPECT_EQ(p.file, "resources/levels/Bad.json");
        // The pointer walks the JSON from its root: first child, its first component, then the
        // size field. Moving the block inside the text above changes it.
        EXPECT_EQ(p.pointer, "/children/0/components/0/fields/size");
        EXPECT_NE(p.message.find("must be positive"), std::string::npos) << p.message;
    }
}

TEST(Block, ABadSizeSetWhileRunningIsRefusedAndTheWorldStepsOn) {
    // NaN compares false with everything, so a test for "zero or less" would let it through.
    // Infinity does count as positive, and yet it must be refused too.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Vector3 sizes[] = {{nan, 1, 1}, {1, -1, 1}, {1, 1, 0}, {inf, 1, 1}};
    for (const Vector3& size : sizes) {
        // A fresh world for each size gives a fresh log, so an error left by the size before
        // cannot satisfy the check below.
        assets_test::AssetWorld assets;
        engine::GameObject& object = engine::GameObject::Create("Wall");
        auto& block = object.AddComponent<Block>();
        // A good size goes in first, different on each axis, so that the check after the refusal
        // can tell the kept size from a default or a partly copied one.
        block.SetSize({2, 1, 0.5f});
        block.SetSize(size);
        EXPECT_EQ(block.size(), Vector3(2, 1, 0.5f));
        EXPECT_TRUE(assets.world->log().Contains(engine::LogLevel::Error, "must be positive"));
        // The refused value must not have reached anything that runs per frame, so the block is
        // stepped with the size it kept.
        assets.world->StepFrames(2);
    }
}
