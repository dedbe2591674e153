#pragma once
// The real game scene on Level_2 (three heroes, one of them waiting to be recruited),
// reached from a save at its place in the level order, a few frames in; returns the
// scene's container.
#include <cmath>
#include <string>

#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "packages/userprofile/UserProfile.h"

namespace bench {

// The real game scene on the named level, reached the same way; returns the scene's container.
inline engine::di::DiContainer& LoadGameLevel(engine::testing::HeadlessWorld& world,
                                              const std::string& level) {
    engine::di::ContextModule::Get().BuildApplicationContext();
    auto& app = engine::di::ContextModule::Get().application().container();
    const int index = app.Resolve<Game::Levels::LevelsOrderConfig>().IndexOf(level);
    for (int i = 0; i < index; ++i) app.Resolve<com::velmoor::userprofile::UserProfile>().UpPlayerLevel();
    world.scenes().LoadScene("Game");
    world.StepFrames(3);
    return engine::di::SceneContext::For(world.activeScene()).container();
}

inline engine::di::DiContainer& LoadThreeHeroLevel(engine::testing::HeadlessWorld& world) {
    return LoadGameLevel(world, "Level_2");
}

// A finger on the joystick area that turns round its press point, so the selected hero
// walks circles: Press once, then Turn before every frame.
struct CircleFinger {
    float turnPerFrame = 0.02f;  // radians
    engine::Vector2 press{270, 200};
    int frame = 0;

    void Press() const { Queue(engine::input::InputEventType::PointerDown, press); }
    void Turn() {
        const float angle = float(frame++) * turnPerFrame;
        Queue(engine::input::InputEventType::PointerMove,
              press + engine::Vector2(std::cos(angle), std::sin(angle)) * 120.0f);
    }

private:
    static void Queue(engine::input::InputEventType type, engine::Vector2 at) {
        engine::input::InputSystem::Get().Queue(engine::input::InputEvent::Pointer(type, 0, at));
    }
};

}  // namespace bench
