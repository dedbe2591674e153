/*
 * Boots a headless world with the save, profile and reward installers in the application context
 * and follows one reward from memory to disk. The installers are added before the first scene is
 * loaded, and the test then resolves the profile and the reward service from the application's
 * container. Coins granted through the service stay in memory across a scene load and reach the
 * file once the application loses focus. The last check compares that file with a golden save as a
 * whole.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfileInstaller.h"
#include "game/Reward/GameRewardService.h"
#include "packages/savesystem/Mono/DataIntegration.h"
#include "packages/savesystem/Runtime/Installer/SaveSystemInstaller.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::savesystem::Mono::DataIntegration;
using com::velmoor::savesystem::Runtime::Installer::SaveSystemInstaller;
using com::velmoor::userprofile::UserInventory;
using com::velmoor::userprofile::UserProfile;
using engine::di::ContextModule;
using Infrastructure::UserProfile::ExtendedUserProfile;
using Infrastructure::UserProfile::ExtendedUserProfileInstaller;

namespace {
struct RewardInstaller : engine::di::Installer {
    void InstallBindings(engine::di::DiContainer& c) override {
        c.Bind<Reward::IGameRewardService>().To<Reward::GameRewardService>().AsSingle();
    }
};

// Parses the file into a fresh inventory, so the count shows what is on disk and not what the live
// profile holds.
int32_t CoinsInFile() {
    UserInventory read;
    read.PopulateFrom(savetest::ReadText(savetest::SavesDir() / "UserInventory.sav"));
    return read.GetItemCount("Coins");
}
}  // namespace

TEST(SaveSystemInstaller, ProfileAndSaveTriggersWorkThroughTheApplicationContext) {
    // An assets folder of its own: the game's project settings would install these too.
    engine::EngineSettings settings;
    settings.assetsPath = std::filesystem::temp_directory_path() / "lanternfall-no-assets";
    std::filesystem::create_directories(settings.assetsPath);
    engine::testing::HeadlessWorld world(settings);
    auto& app = ContextModule::Get().application();
    app.AddInstaller<SaveSystemInstaller>();
    app.AddInstaller<ExtendedUserProfileInstaller>();
    app.AddInstaller<RewardInstaller>();
    auto& scene = world.LoadScene("Game", [](engine::Scene& s) { engine::di::SceneContext::For(s); });
    (void)scene;

    auto& container = app.container();
    auto& profile = container.Resolve<UserProfile>();
    EXPECT_NE(dynamic_cast<ExtendedUserProfile*>(&profile), nullptr);
    auto* integration = world.scenes().persistentScene().FindObjectOfType<DataIntegration>();
    ASSERT_NE(integration, nullptr) << "created eagerly, on a persistent object";
    // The Ref is tested again after the next scene load; the raw pointer alone could not tell
    // whether the object had been destroyed.
    engine::Ref<DataIntegration> integrationRef(integration);

    container.Resolve<Reward::IGameRewardService>().GiveReward(Reward::GameResourceType::Coins, 120);
    world.LoadScene("Game2", [](engine::Scene&) {});
    ASSERT_TRUE(integrationRef) << "survives scene loads";
    EXPECT_EQ(&container.Resolve<UserProfile>(), &profile);
    // The reward is still unsaved here, so loading a scene does not count as a save trigger.
    EXPECT_EQ(CoinsInFile(), 0);

    // The focus change is only queued, so one frame has to run before the save can be expected.
    world.engine().QueueFocusChange(false);
    world.Step();
    EXPECT_EQ(CoinsInFile(), 120);
    EXPECT_EQ(savetest::ReadText(savetest::SavesDir() / "UserInventory.sav"),
              savetest::Golden("UserInventory.120coins.sav"));
}
