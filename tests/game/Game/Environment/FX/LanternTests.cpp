// The lantern lights while a hero of the level is within its radius, and the validator keeps
// the radius in range.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Environment/FX/Lantern.h"
#include "tests/engine/assets/AssetTestSupport.h"

using Game::Characters::HeroRoot;
using Game::Characters::LevelHeroes;
using Game::Environment::FX::Lantern;

namespace {

// Builds a one-lantern scene in a headless world, moves heroes around it and checks the lit flag
// and the glow's emission after each step. A second test writes a level with three radii to a
// temporary asset folder and compares the validator's full list of problems. The fixture passes
// its own hero list to the lantern, so a hero counts only once it has been added to that list.
struct LanternScene {
    engine::testing::HeadlessWorld world;
    LevelHeroes heroes;
    Lantern* lantern = nullptr;
    engine::MeshRenderer* glow = nullptr;

    LanternScene() {
        world.LoadScene("Lantern", [&](engine::Scene& scene) {
            auto& post = scene.CreateGameObject("Lantern");
            post.transform().SetPosition({2, 0, 2});
            lantern = &post.AddComponent<Lantern>();
            lantern->radius = 1.5f;
            auto& head = post.CreateChild("Head");
            glow = &engine::AddPrimitive(head, engine::PrimitiveType::Sphere, {0.2f, 0, 0}, {1, 1, 1, 1});
            lantern->glow = engine::Ref<engine::MeshRenderer>(glow);
            lantern->Construct(heroes);
        });
    }
    HeroRoot& Hero(engine::Vector3 at) {
        auto& hero = world.activeScene().CreateGameObject("Hero");
        hero.transform().SetPosition(at);
        auto& root = hero.AddComponent<HeroRoot>();
        heroes.Add(&root);
        return root;
    }
};

}  // namespace

TEST(Lantern, LightsWhileAnActiveHeroIsWithinItsRadiusOnTheGround) {
    LanternScene s;
    // Read before the first step, so it is the emission the glow must return to when the lantern
    // goes out.
    const engine::Color dark = s.glow->materialEmission();
    // About 7.1 m away on the ground, far outside the 1.5 m radius.
    HeroRoot& hero = s.Hero({-3, 0, -3});
    s.world.Step();
    EXPECT_FALSE(s.lantern->Lit());

    hero.transform().SetPosition({2.9f, 4, 3});  // 1.35 m away on the ground, high above it
    s.world.Step();
    EXPECT_TRUE(s.lantern->Lit());
    EXPECT_EQ(s.glow->materialEmission(), s.lantern->litEmission);

    hero.gameObject().SetActive(false);  // a hero out of the level lights nothing
    s.world.Step();
    EXPECT_FALSE(s.lantern->Lit());
    EXPECT_EQ(s.glow->materialEmission(), dark);

    hero.gameObject().SetActive(true);
    // This one stands about 2.8 m away, so an answer taken from the last hero in the list alone
    // would be wrong.
    s.Hero({0, 0, 0});  // a second hero out of reach keeps it lit while the first stays
    s.world.Step();
    EXPECT_TRUE(s.lantern->Lit());
    // Now 1.6 m away, just past the radius, while the second hero is still out of reach too.
    hero.transform().SetPosition({2, 0, 3.6f});
    s.world.Step();
    EXPECT_FALSE(s.lantern->Lit());
}

TEST(Lantern, TheValidatorRejectsARadiusOutsideItsRange) {
    assets_test::AssetFolder folder;
    // Each lantern's glass is on its own object.
    folder.Write("resources/levels/Lanterns.json", R"({
      "children": [
        { "name": "Small", "components": [ { "type": "Lantern", "fields": { "radius": 0.2, "glow": "." } }, { "type": "MeshFilter" }, { "type": "MeshRenderer" } ] },
        { "name": "Fine", "components": [ { "type": "Lantern", "fields": { "radius": 3, "glow": "." } }, { "type": "MeshFilter" }, { "type": "MeshRenderer" } ] },
        { "name": "Huge", "components": [ { "type": "Lantern", "fields": { "radius": 40, "glow": "." } }, { "type": "MeshFilter" }, { "type": "MeshRenderer" } ] }
      ] })");
    engine::EngineSettings settings;
    // The path has to be set before the world is built from these settings, since the validator
    // then reads the current asset database.
    settings.assetsPath = folder.path();
    engine::testing::HeadlessWorld world(settings);
    const engine::ValidationReport report = engine::ValidateAssets(engine::AssetDatabase::Current());
    // The whole list is compared, so a complaint about the 3 m lantern would fail as well. 0.2
    // lies under the lower bound and 40 over the upper one, hence children 0 and 2; component 0 is
    // the lantern in each.
    EXPECT_EQ(
        assets_test::SortedProblems(report),
        (std::vector<std::string>{
            "resources/levels/Lanterns.json: /children/0/components/0: radius must lie within 0.5..10 metres",
            "resources/levels/Lanterns.json: /children/2/components/0: radius must lie within 0.5..10 metres",
        }));
}
