#pragma once
// The real game scene on Level_2 (three heroes, one of them waiting to be recruited),
// reached from a save at its place in the level order, a few frames in; returns the
// scene's container.
#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "packages/userprofile/UserProfile.h"

namespace bench {

inline engine::di::DiContainer& LoadThreeHeroLevel(engine::testing::HeadlessWorld& world) {
    engine::di::ContextModule::Get().BuildApplicationContext();
    auto& app = engine::di::ContextModule::Get().application().container();
    const int index = app.Resolve<Game::Levels::LevelsOrderConfig>().IndexOf("Level_2");
    for (int i = 0; i < index; ++i) app.Resolve<com::velmoor::userprofile::UserProfile>().UpPlayerLevel();
    world.scenes().LoadScene("Game");
    world.StepFrames(3);
    return engine::di::SceneContext::For(world.activeScene()).container();
}

}  // namespace bench
