#pragma once
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/HeroStats.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/GameInput/IInputService.h"
#include "packages/userprofile/UserProfile.h"

namespace herotest {

// Added after the movement components, it reads the velocity they set before the physics
// step (friction with the floor changes it during the step).
class VelocityProbe : public engine::Component {
public:
    engine::Vector3 velocity{0};
    void FixedUpdate() override { velocity = gameObject().GetComponent<engine::Rigidbody>()->velocity(); }
};

// The real game scene with a real level from the level order, driven through the real
// joystick by pointer events.
struct HeroScenario {
    engine::testing::HeadlessWorld world;

    // Plays the named level as a player reaches it: from a save at its place in the level
    // order, through the game scene.
    explicit HeroScenario(const std::string& level) {
        engine::di::ContextModule::Get().BuildApplicationContext();
        const int index = App().Resolve<Game::Levels::LevelsOrderConfig>().IndexOf(level);
        if (index < 0) throw std::runtime_error(level + " is not in the level order");
        auto& profile = App().Resolve<com::velmoor::userprofile::UserProfile>();
        for (int i = 0; i < index; ++i) profile.UpPlayerLevel();
        world.scenes().LoadScene("Game");
        world.StepFrames(3);
    }
    // By file: 0 is Level_1 (one hero), 1 is Level_2 (three heroes, one waiting), whatever
    // their places in the level order.
    explicit HeroScenario(int levelFile) : HeroScenario("Level_" + std::to_string(levelFile + 1)) {}

    engine::di::DiContainer& App() { return engine::di::ContextModule::Get().application().container(); }
    engine::di::DiContainer& Scene() {
        return engine::di::SceneContext::For(world.activeScene()).container();
    }
    Game::Characters::LevelHeroes& Heroes() { return Scene().Resolve<Game::Characters::LevelHeroes>(); }
    Game::Characters::HeroSwitchService& Switch() {
        return Scene().Resolve<Game::Characters::HeroSwitchService>();
    }
    GameInput::IJoystickController& Joystick() {
        return Scene().Resolve<GameInput::IInputService>().Joystick();
    }
    engine::Camera& MainCamera() { return *Scene().Resolve<Game::CameraLogic::ICameraService>().Main(); }
    Game::CameraLogic::CameraFollow& Follow() {
        return *MainCamera().gameObject().GetComponent<Game::CameraLogic::CameraFollow>();
    }

    Game::Characters::HeroRoot& Hero(const std::string& name) {
        std::vector<Game::Characters::HeroRoot*> all;
        world.activeScene().FindObjectsOfType(all, true);
        for (auto* hero : all)
            if (hero->gameObject().name() == name) return *hero;
        throw std::runtime_error("no hero named " + name);
    }
    static engine::Rigidbody& Body(Game::Characters::HeroRoot& hero) { return *hero.Physic()->Rigidbody(); }

    // Pointer 0 in screen pixels; the joystick lives in the lower part of the screen.
    static constexpr engine::Vector2 kPress{270, 200};
    void Press(engine::Vector2 at = kPress) { Queue(engine::input::InputEventType::PointerDown, at); }
    void Drag(engine::Vector2 offset) { Queue(engine::input::InputEventType::PointerMove, kPress + offset); }
    void Release() { Queue(engine::input::InputEventType::PointerUp, kPress); }
    // Press, then push the finger by offset pixels; one frame each.
    void Push(engine::Vector2 offset) {
        Press();
        Drag(offset);
    }

private:
    void Queue(engine::input::InputEventType type, engine::Vector2 at) {
        engine::input::InputSystem::Get().Queue(engine::input::InputEvent::Pointer(type, 0, at));
        world.Step();
    }
};

}  // namespace herotest
