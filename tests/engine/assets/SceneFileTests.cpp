/*
 * Follows scene files from the disk to a running scene. One test loads a scene asynchronously,
 * step by step, holds back its activation, then checks the woken objects, the references between
 * roots and the installer entries kept for the container. The others cover names that are no
 * scenes and files with errors: the scene manager logs those and goes on with an empty scene,
 * while a direct LoadScene on the database throws them as one AssetError.
 */
#include <gtest/gtest.h>

#include "engine/di/Installer.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace assets_test;

namespace {

// Installer names in scene files are checked against the registered ones; the scene below
// names this one.
struct SceneFileTestInstaller : engine::di::Installer {
    // Binds nothing, since the tests look only at how the entry's type and fields get from the
    // file to SceneFile.
    void InstallBindings(engine::di::DiContainer&) override {}
};
// Without this registration the scene below would be refused, the way 'Nope' is in the last test.
DI_INSTALLER(SceneFileTestInstaller);

TEST(SceneFiles, LoadOverSeveralFramesWithRealProgressThenBuildAndWake) {
    AssetWorld w;
    w.Write("resources/hand.json", R"({ "components": [ { "type": "TestHand" } ] })");
    w.Write("resources/root.json", R"({ "components": [ { "type": "TestRoot" } ] })");
    // Grip is a root of its own and refers into Level, another root. In a scene file a leading
    // slash therefore starts at the scene, and the root's name is part of the path.
    w.Write("scenes/Game.json", R"({
      // installers go to the container as written
      "installers": [ { "type": "SceneFileTestInstaller", "fields": { "arrowPrefab": "ui/Arrow" } } ],
      "objects": [
        { "name": "Level", "children": [ { "prefab": "root", "name": "Base" }, { "prefab": "hand" } ] },
        { "name": "Grip", "components": [ { "type": "TestGrip", "fields": { "root": "/Level/Base", "hand": "/Level/hand" } } ] }
      ]
    })");
    ASSERT_TRUE(w.world->scenes().CanLoad("Game"));
    auto op = w.world->scenes().LoadSceneAsync("Game");
    // Keeps the finished load waiting at 0.9, so that the progress can be read without the scene
    // taking over.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        w.world->Step();
        progress.push_back(op->progress());
    }
    // File, two prefabs, the scene itself: four steps to 0.9.
    EXPECT_EQ(progress, (std::vector<float>{0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f, 0.9f, 0.9f, 0.9f}));
    op->allowSceneActivation = true;
    w.world->Step();
    ASSERT_TRUE(op->isDone());

    Scene& scene = w.world->activeScene();
    EXPECT_EQ(scene.name(), "Game");
    auto* grip = scene.FindObjectOfType<TestGrip>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->awakes, 1);
    EXPECT_EQ(grip->root.Get(),
              scene.Find("Level/Base")->GetComponent<TestRoot>());  // across roots, to the copies
    // The installer entries outlive the loading as a system of the scene. Each keeps its pointer
    // into the file, so a later error can still name the place.
    auto* file = scene.GetSystem<SceneFile>();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->installers().size(), 1u);
    EXPECT_EQ(file->installers()[0].type, "SceneFileTestInstaller");
    EXPECT_EQ(file->installers()[0].fields["arrowPrefab"], "ui/Arrow");
    EXPECT_EQ(file->installers()[0].pointer, "/installers/0");

    // Loading it again builds fresh objects from the cached templates.
    Ref<TestGrip> old(grip);
    w.world->scenes().LoadScene("Game");
    w.world->Step();
    // The switch happens in the Step, not in LoadScene. The old grip goes with its scene, and the
    // Ref turns false where a raw pointer would dangle.
    EXPECT_FALSE(old);
    auto* fresh = w.world->activeScene().FindObjectOfType<TestGrip>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->awakes, 1);
    EXPECT_TRUE(fresh->root);
}

TEST(SceneFiles, UnknownNamesAreNotScenesAndBrokenFilesAreLoggedNotThrown) {
    AssetWorld w;
    EXPECT_FALSE(w.world->scenes().CanLoad("Nowhere"));
    // That settings file does exist in the asset world; a name that climbs out of the scenes
    // folder is still no scene.
    EXPECT_FALSE(w.world->scenes().CanLoad("../project/ProjectSettings"));
    w.Write("scenes/Broken.json", R"({ "objects": [ { "components": [ { "type": "TestRooot" } ] } ] })");
    w.world->scenes().LoadScene("Broken");
    w.world->StepFrames(3);
    // The scene becomes active under its name but stays empty; no object of the broken file is
    // built.
    EXPECT_EQ(w.world->activeScene().name(), "Broken");
    EXPECT_TRUE(w.world->activeScene().rootObjects().empty());
    EXPECT_TRUE(w.world->log().Contains(
        LogLevel::Error, "scenes/Broken.json: /objects/0/components/0/type: unknown component 'TestRooot'"));
}

TEST(SceneFiles, InstallerNamesAreCheckedOnceTheContainerRegistersThem) {
    AssetWorld w;
    // Two separate faults, an unknown name and a missing type. Both must arrive in one exception,
    // in file order.
    w.Write("scenes/S.json", R"({ "installers": [ { "type": "Nope" }, { "fields": {} } ] })");
    try {
        w.db().LoadScene("S");
        ADD_FAILURE();
    } catch (const AssetError& e) {
        // The container's installers are registered in this binary, so the name is checked
        // as well as the structure.
        ASSERT_EQ(e.problems().size(), 2u);
        // rfind with position 0 can match only at the start, so this is a prefix test. Text after
        // the quoted name is left open.
        EXPECT_EQ(e.problems()[0].ToString().rfind(
                      "scenes/S.json: /installers/0/type: unknown installer 'Nope'", 0),
                  0u)
            << e.problems()[0].ToString();
        EXPECT_EQ(e.problems()[1].ToString(), "scenes/S.json: /installers/1/type: the installer has no type");
    }
}

}  // namespace
