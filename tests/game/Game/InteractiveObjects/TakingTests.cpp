// Taking a light object the way a player tries it: walk at it with the stick pushed any way
// and let go once the hero is there. Every light prefab, on level 1's open floor, through
// the real joystick.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "game/Game/InteractiveObjects/LightInteractiveObject.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;
using Game::InteractiveObjects::LightInteractiveObject;

namespace {

struct LightPrefab {
    const char* path;
    float halfHeight;  // the object's centre above the floor
};
constexpr LightPrefab kLightPrefabs[] = {
    {"prefabs/SmallCrate", 0.22f}, {"prefabs/SmallCrateKinematic", 0.22f},
    {"prefabs/Sack", 0.17f},       {"prefabs/SackKinematic", 0.17f},
    {"prefabs/Barrel", 0.28f},     {"prefabs/BarrelKinematic", 0.28f},
    {"prefabs/KeyBox", 0.22f},     {"prefabs/SlowSack", 0.17f},
};
constexpr float kDeflections[] = {1.0f, 0.6f, 0.4f};

// Level 1 with its own crate out of the way and one light object placed on the open floor.
struct OpenFloor : CarryScenario {
    OpenFloor(const LightPrefab& prefab, Vector3 at)
        : CarryScenario("Level_1"), hero(Hero("Hero")), object(PlaceObject(prefab, at)) {
        // Pixels of finger travel per unit of joystick deflection.
        Press();
        Drag(Vector2(10, 0));
        radius = 10.0f / glm::length(Joystick().Direction2D());
        Release();
    }
    InteractiveObjectRoot& PlaceObject(const LightPrefab& prefab, Vector3 at) {
        Object("Crate").gameObject().SetActive(false);
        at.y = prefab.halfHeight;
        return Spawn(prefab.path, at);
    }

    Vector3 HeroAt() const { return hero.Physic()->Rigidbody()->position(); }
    Vector3 ObjectAt() { return Body(object).position(); }
    float FlatDistance(Vector3 a, Vector3 b) const { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

    // Holds the stick at deflection along the world direction (screen up is +z).
    void Hold(Vector3 direction, float deflection) {
        Push(Vector2(direction.x, direction.z) * radius * deflection);
    }
    // Walks at the object until the hero stands against it, keeps pushing a moment longer as
    // a player does before letting go, then lets go of the stick.
    void WalkUpToTheObjectAndStop(Vector3 direction, float deflection) {
        Hold(direction, deflection);
        float last = FlatDistance(HeroAt(), ObjectAt());
        for (int step = 0, stalled = 0; step < 240 && stalled < 3; ++step) {
            world.Step();
            const float now = FlatDistance(HeroAt(), ObjectAt());
            stalled = now > 1.5f || last - now > 0.002f ? 0 : stalled + 1;  // blocked by the object
            last = now;
        }
        world.StepSeconds(0.15);
        Release();
    }
    bool Holds() {
        return hero.Capture()->HasCapturedObject() && hero.Joint()->ConnectedBody() == &Body(object);
    }

    HeroRoot& hero;
    InteractiveObjectRoot& object;
    float radius = 0;
};

Vector3 Compass(int eighth) {
    const float angle = static_cast<float>(eighth) * std::numbers::pi_v<float> / 4;
    return {std::sin(angle), 0, std::cos(angle)};
}
const char* kCompassNames[] = {"north", "north-east", "east", "south-east",
                               "south", "south-west", "west", "north-west"};

constexpr Vector3 kHeroStart{0, 0, -3};  // Level_1's hero
constexpr float kApproach = 2.5f;        // metres walked to the object

}  // namespace

TEST(Taking, WalkingUpToAHoldFromAnySideAtAnyDeflectionAndStoppingTakesTheObject) {
    for (const LightPrefab& prefab : kLightPrefabs) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            for (const float deflection : kDeflections) {
                // The hero walks towards compass direction `eighth`, so it meets that side's opposite.
                const Vector3 direction = Compass(eighth);
                SCOPED_TRACE(testing::Message() << prefab.path << ", walking " << kCompassNames[eighth]
                                                << " at " << deflection * 100 << " %");
                OpenFloor game(prefab, kHeroStart + direction * kApproach);
                const Vector3 placed = game.ObjectAt();
                game.WalkUpToTheObjectAndStop(direction, deflection);
                EXPECT_LT(game.FlatDistance(game.ObjectAt(), placed), 0.05f) << "shoved by its taker";
                game.world.StepSeconds(1.5);  // the delay, then the glide
                EXPECT_TRUE(game.Holds());
            }
        }
    }
}

TEST(Taking, WalkingPastAHoldWithoutStoppingTakesNothingAndTheMissShows) {
    for (const LightPrefab& prefab : kLightPrefabs) {
        for (const float deflection : kDeflections) {
            SCOPED_TRACE(testing::Message() << prefab.path << " at " << deflection * 100 << " %");
            // A line past the object's west side, close enough to cross its west hold.
            OpenFloor game(prefab, Vector3(0.65f, 0, -3 + kApproach));
            const Vector3 placed = game.ObjectAt();
            engine::Transform& mesh =
                game.object.gameObject()
                    .GetComponentInChildren<Game::InteractiveObjects::Outline::BaseOutline>(true)
                    ->gameObject()
                    .transform();
            const Vector3 rest = mesh.localPosition();
            int starts = 0;
            float shake = 0;
            engine::Lifetime listening;
            game.hero.Capture()->OnCaptureStart.Subscribe(listening.Token(),
                                                          [&](HeroRoot*, auto*, float) { ++starts; });
            game.Hold(Vector3(0, 0, 1), deflection);
            for (int step = 0; step < 6 * 60 && game.HeroAt().z < placed.z + 2; ++step) {
                game.world.Step();
                shake = std::max(shake, glm::length(mesh.localPosition() - rest));
            }
            game.Release();
            game.world.StepSeconds(1.5);
            EXPECT_EQ(starts, 1) << "the capture starts on the way past";
            EXPECT_FALSE(game.hero.Capture()->HasCapturedObject());
            EXPECT_FALSE(game.object.HoldManager()->IsAnyoneHold());
            EXPECT_FALSE(game.object.gameObject().GetComponent<LightInteractiveObject>()->IsStandingFirm());
            EXPECT_LT(game.FlatDistance(game.ObjectAt(), placed), 0.05f);
            EXPECT_GT(shake, 0.02f) << "the broken capture shakes the object";
            EXPECT_LT(glm::length(mesh.localPosition() - rest), 1e-4f) << "and it settles back";
        }
    }
}
