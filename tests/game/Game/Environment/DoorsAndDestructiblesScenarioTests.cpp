// Floor buttons, doors, stop areas and breakable props on the real door level and prefabs,
// driven through the joystick and the switch button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenManager.h"
#include "game/Game/Environment/Areas/Interactive/DoorArea.h"
#include "game/Game/Environment/Areas/StopArea.h"
#include "game/Game/Environment/Destruction/SimpleDestructible.h"
#include "game/Game/Environment/Destruction/VaseDestructible.h"
#include "game/Game/Environment/Door/TopDownDoor.h"
#include "game/UI/Game/HeroSwitch/HandTutorial.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButton.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButtonView.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButtonViewPart.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"
#include "tests/support/HeardSounds.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::Environment::Areas::StopArea;
using Game::Environment::Areas::Interactive::DoorArea;
using Game::Environment::Destruction::SimpleDestructible;
using Game::Environment::Destruction::VaseDestructible;
using Game::Environment::Door::TopDownDoor;
using Infrastructure::Signals::SwitchHeroTutorialSignal;

namespace {

struct DoorLevel : CarryScenario {
    DoorLevel() : CarryScenario("Level_6") {
        Bus().Subscribe<SwitchHeroTutorialSignal>(listening.Token(), [this] { ++tutorials; });
    }

    engine::di::SignalBus& Bus() { return Scene().Resolve<engine::di::SignalBus>(); }
    template <class T>
    T& Find() {
        return *world.activeScene().FindObjectOfType<T>(true);
    }
    DoorArea& Button() { return Find<DoorArea>(); }
    TopDownDoor& Door() { return Find<TopDownDoor>(); }
    float DoorHeight() { return Door().door->transform().position().y; }
    bool DoorOpen() { return DoorHeight() > 1.9f; }
    bool DoorShut() { return DoorHeight() < 0.1f; }
    Vector3 ButtonAt() { return Button().transform().position(); }

    // Walks the selected hero with the joystick towards a ground point until it is within
    // reach metres of it (at most four seconds), then lets go.
    bool WalkTo(HeroRoot& hero, Vector3 target, float reach = 0.2f) {
        Press();
        for (int i = 0; i < 240; ++i) {
            Vector3 way = target - hero.transform().position();
            way.y = 0;
            if (glm::length(way) < reach) break;
            const Vector3 dir = glm::normalize(way);
            Steer(Vector2(dir.x, dir.z) * 150.0f, 1.0 / 60);
        }
        Release();
        world.StepSeconds(0.3);
        Vector3 left = target - hero.transform().position();
        left.y = 0;
        return glm::length(left) < reach + 0.3f;
    }
    // The switch button pressed by a finger, then the camera glide waited out.
    void ClickSwitch() {
        PressSwitchButton();
        world.StepSeconds(2.0);  // the joystick is off while the camera glides out and back
    }
    // A copy of a prefab placed as the level loader would place it; it starts next frame.
    engine::GameObject& Place(const std::string& prefab, const Vector3& at) {
        const engine::GameObject* source = engine::Resources::Load(prefab);
        if (!source) throw std::runtime_error("no prefab " + prefab);
        engine::GameObject& copy = engine::Instantiate(*source, at, engine::Quaternion(1, 0, 0, 0));
        Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(copy);
        return copy;
    }
    void Put(engine::Component& thing, Vector3 at) {
        thing.transform().SetPosition(at);
        if (auto* body = thing.gameObject().GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3(0));
        world.StepFrames(3);
    }

    // Whether the switch button shows its tutorial hand on any of its parts.
    bool HandShown() {
        auto* button = world.activeScene().FindObjectOfType<UI::Game::HeroSwitch::HeroSwitchButton>();
        for (const auto& part : button->view->viewParts)
            if (part && part->tutorial && part->tutorial->IsTutorialActive()) return true;
        return false;
    }

    int tutorials = 0;
    engine::Lifetime listening;  // ends before the scene goes
};

}  // namespace

TEST(Doors, AHeroWalkedOntoTheButtonOpensTheDoorThroughPhysicsAndWalkingOffShutsIt) {
    DoorLevel game;
    auto& blue = game.Hero("HeroBlue");
    game.world.StepSeconds(1);
    EXPECT_TRUE(game.DoorShut());
    EXPECT_TRUE(game.Button().offButton->activeSelf());
    EXPECT_FALSE(game.Button().onButton->activeSelf());

    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt()));
    EXPECT_EQ(game.Button().ObjectsInArea(), 1);
    EXPECT_TRUE(game.Button().onButton->activeSelf()) << "the pressed look shows";
    EXPECT_FALSE(game.Button().offButton->activeSelf());
    // Half way up the panel is between its marks and moving: a body moved by the physics.
    game.world.StepSeconds(0.1);
    const float mid = game.DoorHeight();
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 1.9f);
    EXPECT_GT(game.Door().door->velocity().y, 0.0f);
    game.world.StepSeconds(1);
    EXPECT_TRUE(game.DoorOpen());

    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt() + Vector3(-2.5f, 0, -1.5f)));
    EXPECT_EQ(game.Button().ObjectsInArea(), 0);
    game.world.StepSeconds(1);
    EXPECT_TRUE(game.DoorShut());
    EXPECT_TRUE(game.Button().offButton->activeSelf());
}

TEST(Doors, AClosingDoorPushesAHeroUnderItAsideInsteadOfBuryingIt) {
    DoorLevel game;
    auto& red = game.Hero("HeroRed");
    game.Put(game.Hero("HeroBlue"), game.ButtonAt());
    game.world.StepSeconds(1.2);
    ASSERT_TRUE(game.DoorOpen());
    red.Movement()->Enable(false);        // it would walk off after the selected hero
    game.Put(red, Vector3(0, 0, 0.05f));  // in the doorway
    game.Put(game.Hero("HeroBlue"), game.ButtonAt() + Vector3(0, 0, -2.5f));
    game.world.StepSeconds(2);
    ASSERT_TRUE(game.DoorShut());
    const Vector3 at = red.transform().position();
    EXPECT_GT(std::abs(at.z), 0.3f) << "out of the panel's way";
    EXPECT_GT(at.y, -0.05f) << "still on the floor";
}

namespace {

struct Weight {
    const char* name;
    std::vector<std::string> onButton;  // heroes and objects set down on the button
    bool open;
};

class ButtonWeights : public ::testing::TestWithParam<Weight> {};

}  // namespace

// Exactly one thing opens the one-thing button; two close it as surely as none.
TEST_P(ButtonWeights, OpenTheDoorOnlyAtTheExactCount) {
    DoorLevel game;
    const Weight& weight = GetParam();
    float offset = -0.3f;
    for (const auto& name : weight.onButton) {
        engine::Component* thing = name == "Crate" ? static_cast<engine::Component*>(&game.Object(name))
                                                   : static_cast<engine::Component*>(&game.Hero(name));
        game.Put(*thing, game.ButtonAt() + Vector3(offset, name == "Crate" ? 0.22f : 0, 0));
        offset += 0.6f;
    }
    game.world.StepSeconds(0.95);  // before a hero standing by the crate could take it
    EXPECT_EQ(game.Button().ObjectsInArea(), static_cast<int>(weight.onButton.size()));
    EXPECT_EQ(game.DoorOpen(), weight.open);
    EXPECT_EQ(game.DoorShut(), !weight.open);
    EXPECT_EQ(game.Button().onButton->activeSelf(), weight.open);
}

INSTANTIATE_TEST_SUITE_P(Doors, ButtonWeights,
                         ::testing::Values(Weight{"Nothing", {}, false},
                                           Weight{"OneHero", {"HeroBlue"}, true},
                                           Weight{"ACrateSetDown", {"Crate"}, true},
                                           Weight{"TwoHeroes", {"HeroBlue", "HeroRed"}, false},
                                           Weight{"AHeroAndACrate", {"HeroBlue", "Crate"}, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Doors, TwoOnAOneThingButtonShutTheDoorAndItOpensAgainWhenOneLeaves) {
    DoorLevel game;
    game.Put(game.Hero("HeroBlue"), game.ButtonAt());
    game.Put(game.Hero("HeroRed"), game.ButtonAt() + Vector3(0.4f, 0, 0));
    game.world.StepSeconds(1.2);
    EXPECT_TRUE(game.DoorShut());
    game.Put(game.Hero("HeroRed"), game.ButtonAt() + Vector3(0, 0, -2.5f));
    game.world.StepSeconds(1.2);
    EXPECT_TRUE(game.DoorOpen());
}

TEST(Doors, AButtonNeedingNothingOpensItsDoorAtTheStart) {
    DoorLevel game;
    engine::GameObject& door = game.Place("prefabs/Door", Vector3(0, 0, -5.5f));
    door.GetComponentInChildren<DoorArea>()->objectsToOpenDoor = 0;
    game.world.StepSeconds(1.2);
    EXPECT_GT(door.GetComponent<TopDownDoor>()->door->transform().position().y, 1.9f);
}

TEST(Doors, OpeningAndClosingWithinTheDurationLeavesBothMovementsRunning) {
    DoorLevel game;
    auto& door = game.Door();
    game.world.StepSeconds(1.2);
    // Counted over one frame each, so the level's other tweens do not blur the count.
    auto& tweens = engine::TweenManager::Instance();
    size_t before = tweens.ActiveCount();
    door.Open();
    game.world.StepFrames(1);
    EXPECT_EQ(tweens.ActiveCount(), before + 1);
    game.world.StepSeconds(door.duration * 0.25f);
    before = tweens.ActiveCount();
    door.Close();
    game.world.StepFrames(1);
    EXPECT_EQ(tweens.ActiveCount(), before + 1) << "closing did not stop the opening";
    EXPECT_FALSE(game.DoorShut());
    game.world.StepSeconds(door.duration);
    EXPECT_TRUE(game.DoorShut()) << "the later movement wins";
}

// The button closes its door at the start and at every count change; only a call that
// sends the panel somewhere new rumbles.
TEST(Doors, RumbleOnceForEachMovementAndNeverForACloseOnAShutDoor) {
    DoorLevel game;
    soundtest::HeardSounds heard;
    auto& blue = game.Hero("HeroBlue");
    auto& door = game.Door();
    game.world.StepSeconds(1);
    EXPECT_EQ(heard.Count("door"), 0) << "the start's close of a shut door";
    door.Close();
    game.world.StepFrames(1);
    EXPECT_EQ(heard.Count("door"), 0);

    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt()));
    EXPECT_EQ(heard.Count("door"), 1);
    game.world.StepSeconds(1);
    door.Open();  // already open
    EXPECT_EQ(heard.Count("door"), 1);

    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt() + Vector3(-2.5f, 0, -1.5f)));
    EXPECT_EQ(heard.Count("door"), 2);
    door.Open();  // turned back while it closes
    door.Close();
    EXPECT_EQ(heard.Count("door"), 4);
}

TEST(StopAreas, AHeroLeftInOneStaysThroughSwitchesAndWalksAgainWhenSelected) {
    DoorLevel game;
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt()));
    EXPECT_EQ(game.tutorials, 1) << "one prompt per entry";
    EXPECT_TRUE(game.HandShown());
    EXPECT_TRUE(game.DoorOpen() || game.Button().ObjectsInArea() == 1);

    game.ClickSwitch();
    ASSERT_EQ(game.Switch().SelectedRoot(), &red);
    EXPECT_FALSE(game.HandShown()) << "the press took the hand away";
    const Vector3 post = blue.transform().position();
    // Red walks far off; a follower would come after it, the post-holder does not.
    ASSERT_TRUE(game.WalkTo(red, Vector3(0, 0, 1.2f), 0.5f));  // through the door, clear of the crate
    ASSERT_TRUE(game.WalkTo(red, Vector3(-2.5f, 0, 3.0f), 0.5f));
    game.world.StepSeconds(1);
    EXPECT_LT(glm::length(blue.transform().position() - post), 0.1f);
    EXPECT_TRUE(game.DoorOpen()) << "the post-holder keeps the button pressed";

    game.ClickSwitch();
    ASSERT_EQ(game.Switch().SelectedRoot(), &blue);
    EXPECT_EQ(blue.Movement()->CurrentMove(), blue.Movement()->manualMove.Get());
    EXPECT_TRUE(blue.Movement()->manualMove->enabled()) << "selected again, it walks";
    // It walks off and back on: entering again prompts again.
    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt() + Vector3(-2.5f, 0, -1.5f)));
    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt()));
    EXPECT_EQ(game.tutorials, 2);
}

TEST(StopAreas, AHeroPushedOutWhileFrozenStaysFrozenWhenSelectedAgain) {
    DoorLevel game;
    auto& blue = game.Hero("HeroBlue");
    ASSERT_TRUE(game.WalkTo(blue, game.ButtonAt()));
    game.ClickSwitch();
    game.Put(blue, game.ButtonAt() + Vector3(-2.5f, 0, -1.5f));  // shoved out of the area
    game.ClickSwitch();
    ASSERT_EQ(game.Switch().SelectedRoot(), &blue);
    EXPECT_EQ(blue.Movement()->CurrentMove(), blue.Movement()->manualMove.Get());
    EXPECT_FALSE(blue.Movement()->manualMove->enabled());
    const Vector3 at = blue.transform().position();
    game.Push(Vector2(0, 300));
    game.world.StepSeconds(1);
    game.Release();
    EXPECT_LT(glm::length(blue.transform().position() - at), 0.1f) << "the joystick does not move it";
    blue.Movement()->Enable(true);  // as a group object's release would
    game.Push(Vector2(0, 300));
    game.world.StepSeconds(0.5);
    game.Release();
    EXPECT_GT(glm::length(blue.transform().position() - at), 1.0f);
}

TEST(Destructibles, AVaseStandsWithItsPiecesInsideAndFallsApartWhenAHeroWalksIntoIt) {
    DoorLevel game;
    auto& blue = game.Hero("HeroBlue");
    engine::GameObject& vaseObject = game.Place("prefabs/Vase", Vector3(-2, 0, -3));
    auto* vase = vaseObject.GetComponent<VaseDestructible>();
    game.world.StepSeconds(2);
    // Standing: pieces kinematic and in place, the vase not pushed about by them.
    EXPECT_LT(glm::length(vaseObject.transform().position() - Vector3(-2, 0, -3)), 0.01f);
    std::vector<Vector3> assembled;
    for (const auto& piece : vase->cutParts) {
        EXPECT_TRUE(piece->isKinematic());
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(
            *vase->collider, *piece->gameObject().GetComponent<engine::Collider>()));
        assembled.push_back(piece->transform().position());
    }

    soundtest::HeardSounds heard;
    game.WalkTo(blue, Vector3(-2, 0, -2.5f));
    EXPECT_EQ(heard.Count("vase"), 1);
    EXPECT_EQ(vaseObject.GetComponent<VaseDestructible>(), nullptr);
    EXPECT_EQ(vaseObject.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(vaseObject.GetComponent<engine::Collider>(), nullptr);
    float moved = 0;
    for (size_t i = 0; i < assembled.size(); ++i) {
        auto* piece = vaseObject.GetChild(i).GetComponent<engine::Rigidbody>();
        EXPECT_FALSE(piece->isKinematic());
        moved = std::max(moved, glm::length(piece->transform().position() - assembled[i]));
    }
    EXPECT_GT(moved, 0.05f) << "the pieces fell apart";

    // Walking through the pieces again breaks nothing more.
    game.WalkTo(blue, Vector3(-2, 0, -5.0f));
    game.WalkTo(blue, Vector3(-2, 0, -2.5f));
    EXPECT_EQ(heard.Count("vase"), 1);
}

namespace {

struct Prop {
    const char* name;
    bool destructibleOnChild;  // the struck body carries none itself
    bool breaks;
};

class PropsHit : public ::testing::TestWithParam<Prop> {};

}  // namespace

// A hero walks into a fence twice; the second hit finds nothing to break.
TEST_P(PropsHit, BreakOnceAndOnlyWhenTheStruckObjectIsTheDestructible) {
    DoorLevel game;
    const Prop& prop = GetParam();
    auto& blue = game.Hero("HeroBlue");
    engine::GameObject& fence = game.Place("prefabs/BreakableFence", Vector3(-2, 0, -3.5f));
    if (prop.destructibleOnChild) {
        // The same fence under a body of its own that carries no destructible.
        engine::GameObject& parent = engine::GameObject::Create("Post");
        parent.transform().SetPosition(Vector3(-2, 0, -3.5f));
        parent.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        parent.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.6f, 0.9f, 0.3f));
        fence.SetParent(&parent);
        engine::Destroy(*fence.GetComponent<engine::Rigidbody>());
    }
    auto* destructible = fence.GetComponent<SimpleDestructible>();
    engine::GameObject* intact = destructible->entirePart.Get();
    engine::GameObject* broken = destructible->cutPart.Get();
    game.world.StepFrames(2);

    soundtest::HeardSounds heard;
    game.WalkTo(blue, Vector3(-2, 0, -3.0f));
    EXPECT_EQ(heard.Count("vase"), prop.breaks ? 1 : 0);
    EXPECT_EQ(broken->activeSelf(), prop.breaks);
    EXPECT_EQ(intact->activeSelf(), !prop.breaks);
    EXPECT_EQ(fence.GetComponent<SimpleDestructible>() == nullptr, prop.breaks);
    if (!prop.breaks) return;
    EXPECT_EQ(fence.GetComponent<engine::Collider>(), nullptr);

    // Put the intact look back and walk through again: nothing breaks a second time.
    intact->SetActive(true);
    broken->SetActive(false);
    game.WalkTo(blue, Vector3(-2, 0, -5.0f));
    game.WalkTo(blue, Vector3(-2, 0, -2.5f));
    EXPECT_TRUE(intact->activeSelf());
    EXPECT_FALSE(broken->activeSelf());
    EXPECT_EQ(heard.Count("vase"), 1);
}

INSTANTIATE_TEST_SUITE_P(Destructibles, PropsHit,
                         ::testing::Values(Prop{"Fence", false, true},
                                           Prop{"OnAChildOfTheBody", true, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
