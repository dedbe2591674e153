/*
 * Writes prefabs as JSON, instantiates one and checks that its fields reach the mesh, material and
 * outline, then clones the result to see what the copy shares.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

// A prop described in a prefab draws the primitive it names, and its copies keep it.
TEST(RenderAssets, PrefabPrimitivesBuildTheirMeshAndMaterialAndSurviveCloning) {
    AssetWorld w;
    w.Write("resources/props/crate.json", R"({
      "name": "Crate",
      "components": [
        { "type": "MeshFilter", "fields": { "primitive": "RoundedBox", "size": [1, 0.5, 2], "extra": 0.1 } },
        { "type": "MeshRenderer", "fields": { "color": "#FF8000FF", "castShadows": false } },
        { "type": "Outline", "fields": { "width": 0, "color": "#FFFFFFFF" } }
      ]
    })");
    GameObject* crate = &Instantiate(*Resources::Load("props/crate"));
    ASSERT_NE(crate, nullptr);
    auto* renderer = crate->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh(), nullptr);
    // The third number of size is the depth along z.
    EXPECT_NEAR(renderer->mesh()->boundsMax.z - renderer->mesh()->boundsMin.z, 2.0f, 1e-4f);
    // Hex 80 is 128 of 255, about 0.502, and arrives without a gamma change.
    EXPECT_NEAR(renderer->materialColor().g, 128 / 255.0f, 1e-3f);
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_FALSE(crate->GetComponent<Outline>()->isVisible());

    GameObject* copy = &Instantiate(*crate);
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->mesh(), renderer->mesh());  // one shared primitive mesh
    // Painting the copy must leave the original orange, so the clone needs a material of its own
    // while the mesh stays common.
    copied->SetMaterialColor({0, 0, 1, 1});
    EXPECT_NEAR(renderer->materialColor().g, 128 / 255.0f, 1e-3f);  // materials are not shared
    EXPECT_TRUE(w.ProblemsOf("props/crate").empty());
    w.Write("resources/props/bad.json",
            R"({ "components": [ { "type": "MeshFilter", "fields": { "primitive": "Cube" } } ] })");
    // Cube is no primitive name the loader accepts, so the file must report a problem.
    EXPECT_FALSE(w.ProblemsOf("props/bad").empty());
}
