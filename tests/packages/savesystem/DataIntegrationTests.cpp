/*
 * Checks when the component that ties saving to the application's life writes the records: on
 * losing focus and at shutdown, but not during play or on regaining focus. Each test puts the
 * component in a scene and, except in the last one, hands it a container through Construct. It
 * then triggers an engine event and looks at the disk. The container is declared before the world
 * so that it is destroyed after it, as the component may still save while the engine ends.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "packages/savesystem/Mono/DataIntegration.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::savesystem::Mono::DataIntegration;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::PlayerData;
using engine::testing::HeadlessWorld;
using namespace savetest;

namespace {

// Reads the file into a separate record instead of asking the container, which would return its
// value in memory.
int32_t LevelInFile() {
    PlayerData read;
    read.PopulateFrom(ReadText(SavesDir() / "PlayerData.sav"));
    return read.Level();
}

// Construct comes after the component is added and supplies the container to save; the component
// has nothing to write before that.
DataIntegration& AddIntegration(engine::Scene& scene, DataContainer& container) {
    auto& integration = scene.CreateGameObject("DataIntegration").AddComponent<DataIntegration>();
    integration.Construct(container);
    return integration;
}

}  // namespace

TEST(DataIntegration, SavesOnFocusLossOnlyAndSurvivesSceneLoads) {
    DataContainer container;  // outlives the world, as the application context does
    HeadlessWorld world;
    auto& player = container.Get<PlayerData>();
    engine::Ref<DataIntegration> integration;
    world.LoadScene("Game", [&](engine::Scene& scene) { integration = &AddIntegration(scene, container); });
    world.LoadScene("Game2", [](engine::Scene&) {});
    // The second scene load would have destroyed an ordinary object of the first scene; the
    // reference is still set because this one is kept.
    ASSERT_TRUE(integration);

    player.SetPlayerLevel(1);
    world.Step();
    EXPECT_EQ(LevelInFile(), 0) << "nothing saves during play";

    // A focus change is only queued here and takes effect in the next Step.
    world.engine().QueueFocusChange(false);
    world.Step();
    EXPECT_EQ(LevelInFile(), 1);

    // Left unsaved on purpose: a save on regaining focus would change the file from 1 to 2.
    player.SetPlayerLevel(2);
    world.engine().QueueFocusChange(true);
    world.Step();
    EXPECT_EQ(LevelInFile(), 1) << "regaining focus does not save";
}

TEST(DataIntegration, SavesWhenTheApplicationEnds) {
    DataContainer container;
    HeadlessWorld world;
    world.LoadScene("Game", [&](engine::Scene& scene) { AddIntegration(scene, container); });
    container.Get<PlayerData>().SetPlayerLevel(7);
    // No focus change is queued before this, so the level can reach the file only through the
    // shutdown itself.
    world.engine().Shutdown();
    EXPECT_EQ(LevelInFile(), 7);
}

TEST(DataIntegration, WithoutAContainerFocusLossAndQuitDoNothing) {
    HeadlessWorld world;
    // Construct is not called, so both events must pass without a container to save.
    world.LoadScene(
        "Game", [](engine::Scene& scene) { scene.CreateGameObject("d").AddComponent<DataIntegration>(); });
    world.engine().QueueFocusChange(false);
    world.Step();
    world.engine().Shutdown();
    EXPECT_FALSE(std::filesystem::exists(SavesDir()));
}
