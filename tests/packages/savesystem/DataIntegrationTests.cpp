/*
 * Checks when the DataIntegration component makes its DataContainer save: on loss of focus and at
 * engine shutdown, but not during play or when focus returns. A test adds the component while a
 * scene loads, gives it the container through Construct, changes the player's level in memory, and
 * then drives the engine. Focus changes are queued and take effect in the next Step, so the file
 * is read after that. The container is declared before the world and is therefore destroyed after
 * it, which keeps it alive for the component.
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

// Parses the file into a separate record instead of using a second container, whose Get could
// create or move files and so disturb what is being checked. The file has to exist, so callers
// first request PlayerData from their container.
int32_t LevelInFile() {
    PlayerData read;
    read.PopulateFrom(ReadText(SavesDir() / "PlayerData.sav"));
    return read.Level();
}

// Construct passes the container by reference, so it has to outlive the scene.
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
    // The second scene replaces the first, so a reference that is still valid shows that the
    // component was carried over.
    ASSERT_TRUE(integration);

    player.SetPlayerLevel(1);
    world.Step();
    EXPECT_EQ(LevelInFile(), 0) << "nothing saves during play";

    world.engine().QueueFocusChange(false);
    world.Step();
    EXPECT_EQ(LevelInFile(), 1);

    player.SetPlayerLevel(2);
    world.engine().QueueFocusChange(true);
    world.Step();
    EXPECT_EQ(LevelInFile(), 1) << "regaining focus does not save";
}

TEST(DataIntegration, SavesWhenTheApplicationEnds) {
    DataContainer container;
    HeadlessWorld world;
    world.LoadScene("Game", [&](engine::Scene& scene) { AddIntegration(scene, container); });
    // This Get writes the default file with level 0, so a 7 in the file can only come from the
    // save at shutdown.
    container.Get<PlayerData>().SetPlayerLevel(7);
    world.engine().Shutdown();
    EXPECT_EQ(LevelInFile(), 7);
}

// Nothing retries after the save at quit, so its failure gets a line of its own.
TEST(DataIntegration, AFailedSaveAtTheEndIsSaidInTheLog) {
    DataContainer container;
    HeadlessWorld world;
    world.LoadScene("Game", [&](engine::Scene& scene) { AddIntegration(scene, container); });
    container.Get<PlayerData>().SetPlayerLevel(7);
    // A directory under the temporary file's name makes the save fail, while the default file
    // written by the Get above stays readable.
    std::filesystem::create_directories(SavesDir() / "PlayerData.sav.tmp");
    world.engine().Shutdown();
    EXPECT_EQ(LevelInFile(), 0);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, DataIntegration::kQuitSaveFailedText));
}

TEST(DataIntegration, WithoutAContainerFocusLossAndQuitDoNothing) {
    HeadlessWorld world;
    // Construct is left out deliberately: both events must cope with a component that has no
    // container.
    world.LoadScene(
        "Game", [](engine::Scene& scene) { scene.CreateGameObject("d").AddComponent<DataIntegration>(); });
    world.engine().QueueFocusChange(false);
    world.Step();
    world.engine().Shutdown();
    EXPECT_FALSE(std::filesystem::exists(SavesDir()));
}

// A save that fails on focus loss is told once on screen, fades by itself, and is tried
// again at the next focus loss; after a save that works a new failure is told again.
TEST(DataIntegration, AFailedSaveIsToldOnceByANoticeAndRetriedAtTheNextFocusLoss) {
    DataContainer container;
    HeadlessWorld world;
    auto& player = container.Get<PlayerData>();
    engine::Ref<DataIntegration> integration;
    world.LoadScene("Game", [&](engine::Scene& scene) { integration = &AddIntegration(scene, container); });
    // Counts the direct children that carry the notice's name, as the notice is attached to the
    // component's own object.
    auto notices = [&] {
        int count = 0;
        for (const auto& child : integration->gameObject().children())
            count += child->name() == DataIntegration::kNoticeName ? 1 : 0;
        return count;
    };
    // Focus is given back at the end so that the next call is a real loss again. Each change gets
    // its own step.
    auto loseFocus = [&] {
        world.engine().QueueFocusChange(false);
        world.Step();
        world.engine().QueueFocusChange(true);
        world.Step();
    };
    const auto blocker = SavesDir() / "PlayerData.sav.tmp";

    std::filesystem::create_directories(blocker);
    player.SetPlayerLevel(3);
    loseFocus();
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(LevelInFile(), 0);
    loseFocus();
    EXPECT_EQ(notices(), 1) << "told once, not at every failed save";
    // Goes half a second beyond the notice's display time in one long step, and a further frame
    // runs before the count.
    world.Step(static_cast<float>(DataIntegration::kNoticeSeconds) + 0.5f);
    world.Step();
    EXPECT_EQ(notices(), 0) << "the notice goes by itself";

    std::filesystem::remove(blocker);
    // Level 3 was set before the first failure and not since, so the retry has to write the
    // pending value.
    loseFocus();
    EXPECT_EQ(LevelInFile(), 3) << "retried at the next save";
    EXPECT_EQ(notices(), 0);

    // The level stays at 3, so this expects a save to try the file even when no value has changed.
    std::filesystem::create_directories(blocker);
    loseFocus();
    EXPECT_EQ(notices(), 1) << "a new failure after a good save is told again";
}
