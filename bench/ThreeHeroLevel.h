#pragma once
// The real game scene on the level order's second level (three heroes, one of them
// waiting to be recruited), a few frames in; returns the scene's container.
#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"
#include "packages/userprofile/UserProfile.h"

namespace bench {

inline engine::di::DiContainer& LoadThreeHeroLevel(engine::testing::HeadlessWorld& world) {
    engine::di::ContextModule::Get().BuildApplicationContext();
    engine::di::ContextModule::Get()
        .application()
        .container()
        .Resolve<com::velmoor::userprofile::UserProfile>()
        .UpPlayerLevel();
    world.scenes().LoadScene("Game");
    world.StepFrames(3);
    return engine::di::SceneContext::For(world.activeScene()).container();
}

}  // namespace bench
