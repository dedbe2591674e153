#pragma once
// The carry level: the real game scene and three-hero level grown to five heroes and up to
// thirty light objects (crates, sacks, barrels), some of them carried by the first heroes;
// the selected hero walks circles with its load while the others follow with theirs.
#include <functional>
#include <vector>

#include "bench/ThreeHeroLevel.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"

namespace bench {

inline constexpr int kCarryHeroes = 5;

struct CarryLevel {
    engine::testing::HeadlessWorld world;
    CircleFinger finger;
    std::vector<Game::InteractiveObjects::InteractiveObjectRoot*> objects;

    int Carried() const {
        int carried = 0;
        for (auto* object : objects) carried += object->HoldManager()->IsAnyoneHold() ? 1 : 0;
        return carried;
    }

    // objects light objects in the level, carried of them carried (at most three); prepare
    // runs on the fresh world before the level loads (say, to install a renderer).
    CarryLevel(int objectCount, int carried,
               const std::function<void(engine::testing::HeadlessWorld&)>& prepare = {}) {
        if (prepare) prepare(world);
        auto& container = bench::LoadThreeHeroLevel(world);
        auto& registry = container.Resolve<Game::Characters::LevelHeroes>();
        auto& injector = container.Resolve<Infrastructure::LateInjection::ILateInjector>();
        const engine::GameObject* hero = engine::Resources::Load("prefabs/Hero");
        for (int i = registry.Count(); i < kCarryHeroes; ++i) {
            auto& copy = engine::Instantiate(*hero, engine::Vector3(-4 + 2 * float(i - 2), 0, -6.3f),
                                             engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
        }
        // Thirty objects in five rows of six across the level, clear of the inner walls and
        // spaced as a level would place them (their holds do not overlap).
        const char* kinds[] = {"prefabs/SmallCrate", "prefabs/Sack", "prefabs/Barrel"};
        for (int i = 0; i < objectCount; ++i) {
            const engine::GameObject* source = engine::Resources::Load(kinds[i % 3]);
            const float rows[] = {-3.4f, -1.8f, 1.4f, 3.0f, 5.6f};
            const engine::Vector3 at(-4.2f + 1.45f * float(i % 6), 0.35f, rows[i / 6]);
            auto& copy = engine::Instantiate(*source, at, engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
            objects.push_back(copy.GetComponent<Game::InteractiveObjects::InteractiveObjectRoot>());
        }
        world.StepFrames(2);
        // Three heroes each take one object: selected in turn, their capture volume meets
        // the object's first hold, and the delay and glide run.
        auto& switcher = container.Resolve<Game::Characters::HeroSwitchService>();
        for (int i = 0; i < carried; ++i) {
            while (registry.SelectedHero() != registry.Items()[i]) switcher.SelectNext();
            Game::Characters::HeroRoot* carrier = registry.Items()[i];
            auto& hold = *objects[i]->HoldManager()->holdable.front();
            carrier->Capture()->observer->OnTriggerEnter(*hold.gameObject().GetComponent<engine::Collider>());
            world.StepSeconds(1.6);
        }
        while (registry.SelectedHero() != registry.Items()[0]) switcher.SelectNext();
        world.StepSeconds(1);
        finger.Press();
        world.StepSeconds(1);
    }
    // The selected hero walks a circle: the finger turns around the press point.
    void Frame(double dt) {
        finger.Turn();
        world.Step(dt);
    }
};

}  // namespace bench
