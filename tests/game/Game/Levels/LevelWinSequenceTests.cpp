// The closing shot of every level on the real game: the camera's glide and zoom to the
// level's final viewpoint, and the dance of the level's heroes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Levels/LevelSequence/LevelWinSequence.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/userprofile/UserProfile.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/game/Game/Characters/HeroScenario.h"
#include "tests/game/LevelOrder.h"

using Game::Levels::LevelSequence::LevelWinSequence;
using Infrastructure::Signals::VictoryLevelSignal;

namespace {

// Keeps one booted game for a test and gives it the win and the objects the closing shot moves.
// The pointers and references it hands out belong to the current scene.
struct WinSequenceWorld {
    flowtest::FlowWorld flow;

    // Boots the game into the level at this index of the level order.
    void BootAt(int levelIndex) {
        // The application context has to exist before Boot, because the profile must already hold
        // the level number when the game scene picks its level. For index 3 the new profile is
        // raised three times.
        engine::di::ContextModule::Get().BuildApplicationContext();
        auto& profile = flow.app().Resolve<com::velmoor::userprofile::UserProfile>();
        for (int i = 0; i < levelIndex; ++i) profile.UpPlayerLevel();
        flow.Boot();
        flow.Drag();
    }
    LevelWinSequence* sequence() { return flow.scene().FindObjectOfType<LevelWinSequence>(); }
    engine::Camera& camera() { return *flow.game().Resolve<Game::CameraLogic::ICameraService>().Main(); }
    bool victoryWindowOpen() {
        auto& windows = flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>();
        // With no window open the cast of null gives null, so the answer is false.
        return dynamic_cast<UI::Windows::VictoryWindow*>(windows.Top()) != nullptr;
    }
    // Fired between frames, as a test does, the win's tweens take their start values in the
    // next frame's tween pass; a delivery, which wins inside a frame, starts them in its own.
    void Win() {
        flow.game().Resolve<engine::di::SignalBus>().Fire<VictoryLevelSignal>();
        flow.world.Step();
    }
};

float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // inverse(a) * b is the turn that leads from a to b. It is normalized because glm::angle
    // expects a unit quaternion and rounding can leave the product slightly off. The result is in
    // degrees.
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

// 1 when the hero looks straight at the point in the ground plane. A hero is drawn where
// its body is, so the body's pose (the one its next physics step takes) is what counts.
float HorizontalFacing(const Game::Characters::HeroRoot& hero, const engine::Vector3& point) {
    const engine::Rigidbody* body = hero.Physic() ? hero.Physic()->Rigidbody() : nullptr;
    const engine::Quaternion rotation = body ? body->rotation() : hero.transform().rotation();
    engine::Vector3 forward = rotation * engine::Vector3(0, 0, 1), to = point - hero.transform().position();
    forward.y = to.y = 0;
    return glm::dot(glm::normalize(forward), glm::normalize(to));
}

struct LevelCase {
    std::string name;
    int levelIndex;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelCase. Without it a failure would print the bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

// One row per level of the level order.
std::vector<LevelCase> EveryLevelOfTheOrder() {
    std::vector<LevelCase> rows;
    // The size is read before the row is added, so the first level gets index 0 and each row its
    // place in the order.
    for (const std::string& level : leveltest::LevelOrder())
        rows.push_back({level, static_cast<int>(rows.size())});
    return rows;
}

class EveryLevel : public ::testing::TestWithParam<LevelCase> {};

}  // namespace

TEST_P(EveryLevel, CameraReachesTheFinalViewpointAndScaleBeforeTheVictoryWindow) {
    WinSequenceWorld world;
    world.BootAt(GetParam().levelIndex);
    LevelWinSequence* sequence = world.sequence();
    ASSERT_NE(sequence, nullptr) << "every level has its win sequence";
    ASSERT_TRUE(sequence->cameraFinalTarget) << "and its final viewpoint";
    // The steps below are timed for exactly these values, so a level with other settings fails
    // here and not at a puzzling position later.
    EXPECT_EQ(sequence->cameraDuration, 0.75f);
    EXPECT_EQ(sequence->cameraFinalScale, 40.0f);
    const engine::Transform& viewpoint = *sequence->cameraFinalTarget;
    engine::Transform& camera = world.camera().transform();

    world.Win();
    // Win has already stepped one frame of its own, so this ends a little after 0.7 s and still
    // short of the 0.75 s glide.
    world.flow.world.StepSeconds(0.7);
    EXPECT_GT(glm::length(camera.position() - viewpoint.position()), 0.01f) << "still gliding";
    // The follow must be off during the glide, or it would keep pulling the camera back to the
    // hero.
    EXPECT_FALSE(camera.gameObject().GetComponent<Game::CameraLogic::CameraFollow>()->enabled());

    world.flow.world.StepSeconds(0.05);
    EXPECT_LT(glm::length(camera.position() - viewpoint.position()), 1e-3f);
    EXPECT_LT(AngleBetween(camera.rotation(), viewpoint.rotation()), 0.05f);
    // The final scale is compared with the field of view, so for this camera the zoom is a change
    // of that angle.
    EXPECT_NEAR(world.camera().FieldOfView(), 40.0f, 1e-4f);
    EXPECT_FALSE(world.victoryWindowOpen());

    // 0.7 + 0.05 + 1.25 s make the two seconds, with the frame stepped in Win on top.
    world.flow.world.StepSeconds(1.25);  // 2 s after the win
    EXPECT_TRUE(world.victoryWindowOpen());
    EXPECT_LT(glm::length(camera.position() - viewpoint.position()), 1e-3f) << "the camera stays there";
    EXPECT_EQ(world.flow.world.log().Count(engine::LogLevel::Error), 0u);
}

// The rows are made while the tests are being registered, before any world exists, so reading the
// level order must not need a running game. The level names become test names, and GoogleTest
// rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(EveryLevelOfTheOrder()),
                         [](const auto& test) { return test.param.name; });

TEST(LevelWinSequence, OnlyTheLevelsHeroesDanceAndTurnToTheViewpoint) {
    WinSequenceWorld world;
    world.BootAt(0);
    auto& heroes = world.flow.game().Resolve<Game::Characters::LevelHeroes>();
    ASSERT_EQ(heroes.Count(), 1);
    Game::Characters::HeroRoot& member = *heroes.Items()[0];
    // A hero made outside the level's injection never joins the registry.
    const engine::GameObject* hero = engine::Resources::Load("prefabs/Hero");
    ASSERT_NE(hero, nullptr);
    engine::GameObject& outsider = engine::Instantiate(*hero, {3, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    world.flow.world.Step();
    ASSERT_EQ(heroes.Count(), 1);
    const engine::Quaternion outsiderFacing = outsider.transform().rotation();

    world.Win();
    world.flow.world.StepSeconds(0.75);
    const engine::Vector3 viewpoint = world.sequence()->cameraFinalTarget->position();
    EXPECT_GT(HorizontalFacing(member, viewpoint), 0.999f);
    EXPECT_TRUE(member.gameObject().GetComponent<engine::Animator>()->GetBool("IsDancing"));

    EXPECT_FALSE(outsider.GetComponent<engine::Animator>()->GetBool("IsDancing"));
    EXPECT_LT(AngleBetween(outsider.transform().rotation(), outsiderFacing), 0.5f);
    EXPECT_EQ(world.flow.world.log().Count(engine::LogLevel::Error), 0u);
}

// The turn used to last only while its tween ran: the upright pull put the heroes back to
// their old facing at the next physics step, and a follower still walking faced its way.
TEST(LevelWinSequence, HeroesKeepFacingTheViewpointStandingOrWalking) {
    herotest::HeroScenario game(1);  // Level_2: blue leads, red follows
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    auto* sequence = game.world.activeScene().FindObjectOfType<LevelWinSequence>();
    ASSERT_TRUE(sequence && sequence->cameraFinalTarget);
    const engine::Vector3 viewpoint = sequence->cameraFinalTarget->position();
    // Blue's back is to the viewpoint; red has the far room to walk to.
    game.Body(blue).transform().SetPositionAndRotation(engine::Vector3(1, 0, 6),
                                                       engine::Quaternion(1, 0, 0, 0));
    game.world.StepFrames(2);
    game.Scene().Resolve<engine::di::SignalBus>().Fire<VictoryLevelSignal>();

    float leastFacing[2] = {1, 1};
    float redFastest = 0;
    for (double t = 0; t < 4.0; t += 1.0 / 60) {
        game.world.Step();
        if (t < 0.8) continue;
        const Game::Characters::HeroRoot* heroes[] = {&blue, &red};
        for (int i = 0; i < 2; ++i)
            leastFacing[i] = std::min(leastFacing[i], HorizontalFacing(*heroes[i], viewpoint));
        redFastest = std::max(redFastest, glm::length(game.Body(red).velocity()));
    }
    EXPECT_GT(leastFacing[0], 0.999f) << "blue, standing";
    EXPECT_GT(leastFacing[1], 0.999f) << "red, walking";
    EXPECT_GT(redFastest, 1.0f) << "red walked after the turn";
}

TEST(LevelWinSequence, WithoutAViewpointTheValidatorSaysSoAndTheCameraStaysAtTheVictory) {
    {
        // The folder is declared before the world that reads from it, so it is removed after that
        // world. The inner block ends both before the real game is built.
        assets_test::AssetFolder folder;
        folder.Write("resources/levels/Unframed.json", R"({
          "children": [ { "name": "WinSequence", "components": [ { "type": "LevelWinSequence" } ] } ] })");
        engine::EngineSettings settings;
        settings.assetsPath = folder.path();
        engine::testing::HeadlessWorld world(settings);
        const engine::ValidationReport report = engine::ValidateAssets(engine::AssetDatabase::Current());
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].ToString(),
                  "resources/levels/Unframed.json: /children/0/components/0: win sequence without its "
                  "'cameraFinalTarget' transform: the camera keeps following the hero at the victory");
    }
    WinSequenceWorld world;
    world.BootAt(0);
    // The target is taken away at run time, which brings the real level into the state the
    // validator reported for the file.
    world.sequence()->cameraFinalTarget = nullptr;
    engine::Transform& camera = world.camera().transform();
    world.flow.world.StepSeconds(0.5);
    // A copy, since the camera goes on moving.
    const engine::Vector3 before = camera.position();
    world.Win();
    // One second is longer than the 0.75 s glide, so a glide that ran anyway would have finished
    // by now.
    world.flow.world.StepSeconds(1);
    EXPECT_TRUE(world.flow.world.log().Contains(engine::LogLevel::Warning, "has no cameraFinalTarget"));
    EXPECT_LT(glm::length(camera.position() - before), 0.5f) << "no glide, only the follow's last steps";
    auto& heroes = world.flow.game().Resolve<Game::Characters::LevelHeroes>();
    // The dance does not depend on the viewpoint: the hero still dances when there is nothing to
    // turn to.
    EXPECT_TRUE(heroes.Items()[0]->gameObject().GetComponent<engine::Animator>()->GetBool("IsDancing"));
    EXPECT_EQ(world.flow.world.log().Count(engine::LogLevel::Error), 0u);
}
