/*
 * Covers the way from a JSON file to a cached template: the tests write files into an AssetWorld,
 * load them by a path without folder prefix or extension, and inspect the objects that come back.
 * The load results fall into three groups: a template, null when there is no such file or
 * component, and AssetError when the file or its path is bad. Templates and configurations are
 * cached by path, so several checks compare pointers and not just values.
 */
#include <gtest/gtest.h>

#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// The fields left out here matter as much as those written: lives is missing from TestRoot and
// layer from Body, so the test can see the class default and the inherited layer.
const char* kHero = R"(
// comments are allowed
{
  "name": "Hero",
  "layer": "Hero",
  "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
  "components": [
    { "type": "TestRoot", "fields": { "speed": 4 } },
    { "type": "TestHeavy", "enabled": false, "fields": { "weight": 7, "stuck": true } }
  ],
  "children": [
    { "name": "Body", "active": false, "children": [ { "name": "Hand", "components": [ { "type": "TestHand" } ] } ] }
  ]
})";

TEST(PrefabLoading, BuildsTheTreeWithFieldsLayersTransformsAndDefaults) {
    AssetWorld w;
    w.Write("resources/prefabs/Hero.json", kHero);
    GameObject* hero = Resources::Load("prefabs/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->layer(), 8);
    EXPECT_EQ(hero->transform().localPosition(), Vector3(1, 2, 3));
    // A turn of 90 degrees about y carries Forward onto +x, so the file's angles are degrees. The
    // tolerance absorbs float rounding in the quaternion.
    EXPECT_NEAR((hero->transform().localRotation() * math::Forward).x, 1, 1e-5);
    EXPECT_EQ(hero->transform().localScale(), Vector3(2));

    auto* root = hero->GetComponent<TestRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->speed, 4);
    EXPECT_EQ(root->lives, 3);  // the class's own default
    auto* heavy = hero->GetComponent<TestHeavy>();
    ASSERT_NE(heavy, nullptr);
    EXPECT_FALSE(heavy->enabled());
    EXPECT_FLOAT_EQ(heavy->weight, 7);  // inherited field
    EXPECT_TRUE(heavy->stuck);

    GameObject* body = hero->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->layer(), 8);  // children take the parent's layer unless they set one
    // Body is inactive, yet the path lookup still passes through it to Hand.
    EXPECT_NE(hero->transform().Find("Body/Hand")->gameObject().GetComponent<TestHand>(), nullptr);
    // Templates never wake and are not part of any loaded scene.
    EXPECT_FALSE(root->hasAwoken());
    EXPECT_TRUE(w.world->activeScene().rootObjects().empty());
}

TEST(PrefabLoading, ParsesOnceAndServesTheCachedTemplateUntilUnloaded) {
    AssetWorld w;
    w.Write("resources/a.json", R"({ "components": [ { "type": "TestRoot", "fields": { "lives": 1 } } ] })");
    TestRoot* first = Resources::Load<TestRoot>("a");
    ASSERT_NE(first, nullptr);
    // The file now says 2, but the next load must return the same pointer with the old 1 in it.
    // The new text is read only after UnloadUnusedAssets has let the template go, and first is no
    // longer used from there on.
    w.Write("resources/a.json", R"({ "components": [ { "type": "TestRoot", "fields": { "lives": 2 } } ] })");
    EXPECT_EQ(Resources::Load<TestRoot>("a"), first);
    EXPECT_EQ(first->lives, 1);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::Load<TestRoot>("a")->lives, 2);
}

TEST(PrefabLoading, MissingResourceIsNullAndInvalidOneThrows) {
    AssetWorld w;
    EXPECT_EQ(Resources::Load("levels/none"), nullptr);
    EXPECT_EQ(Resources::Load<TestRoot>("levels/none"), nullptr);
    // The closing brace is missing, so the text fails as JSON. A file that exists but can't be
    // read throws, unlike the missing one above, which gives null.
    w.Write("resources/broken.json", R"({ "name": 3 )");
    EXPECT_THROW(Resources::Load("broken"), AssetError);
    EXPECT_THROW(Resources::Load("broken"), AssetError);  // the failure is cached, not forgotten
    // A resource without the requested component on its root is null too.
    w.Write("resources/plain.json", R"({ "name": "plain" })");
    EXPECT_EQ(Resources::Load<TestRoot>("plain"), nullptr);
}

TEST(PrefabLoading, PathsOutsideTheAssetsFolderAreRejected) {
    AssetWorld w;
    // The file really exists, one level above resources. A missing file would give null, so the
    // AssetError below comes from the path being refused.
    w.Write("secret.json", "{}");
    // Climbing counts wherever it stands in the path: prefabs/../../secret goes one level down and
    // two up, so it ends above its starting folder just like ../secret.
    for (const char* path : {"../secret", "/etc/passwd", "prefabs/../../secret", "prefabs\\x", ""}) {
        EXPECT_THROW(Resources::Load(path), AssetError) << path;
        EXPECT_THROW(Resources::LoadConfig(path), AssetError) << path;
    }
    // The same rule holds for paths written in files.
    w.Write("resources/p.json", R"({ "children": [ { "prefab": "../secret" } ] })");
    // ProblemsOf hands back the problems of a failed load as a list. Each has a JSON pointer to
    // the value at fault, here the prefab key of child 0.
    auto problems = w.ProblemsOf("p");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "/children/0/prefab");
    EXPECT_NE(problems[0].message.find("leaves the assets folder"), std::string::npos) << problems[0].message;
}

TEST(PrefabLoading, ConfigurationAssetsAreSharedByPathOrInline) {
    AssetWorld w;
    w.Write("configs/rewards/Level1.json",
            R"({ "type": "TestConfig", "fields": { "coins": 50, "names": ["a"] } })");
    w.Write("resources/hand.json", R"({ "components": [ { "type": "TestHand" } ] })");
    // Both paths leave out their base folder: config is looked up under configs, spawn under
    // resources. TestHand and TestRoot sit beside TestGrip so that its omitted references have
    // something to find.
    w.Write("resources/x.json", R"({ "components": [ { "type": "TestHand" }, { "type": "TestRoot" },
        { "type": "TestGrip", "fields": { "config": "rewards/Level1", "spawn": "hand" } } ] })");
    // The same field can hold the configuration itself in place of a path. This inline one names
    // no type and still loads.
    w.Write("resources/y.json", R"({ "components": [ { "type": "TestHand" }, { "type": "TestRoot" },
        { "type": "TestGrip", "fields": { "config": { "fields": { "coins": 5 } } } } ] })");
    auto* x = Resources::Load<TestGrip>("x");
    auto* y = Resources::Load<TestGrip>("y");
    ASSERT_TRUE(x && y);
    ASSERT_NE(x->config, nullptr);
    // Pointer equality: the field and a direct LoadConfig share one object, so a change made
    // through either would be seen by the other.
    EXPECT_EQ(x->config, Resources::LoadConfig<TestConfig>("rewards/Level1"));
    EXPECT_EQ(x->config->coins, 50);
    EXPECT_EQ(x->config->assetPath(), "rewards/Level1");
    EXPECT_EQ(y->config->coins, 5);
    EXPECT_EQ(x->spawn.Get(), Resources::Load("hand"));
    EXPECT_EQ(Resources::LoadConfig("rewards/none"), nullptr);
}

}  // namespace
