// Watched level reloads on the real game: what triggers one, what it leaves behind, how a
// broken change is refused, and the camera keeping its framing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/Characters/HeroStats.h"
#include "game/Game/Levels/GameLevel.h"
#include "tests/devtools/LevelRun/WatchedLevelWorld.h"

using watchtest::WatchedLevelWorld;

namespace {

// Searches the active scene each time, since a reload replaces the GameLevel and a reference kept
// across it would point at the old one. The scene must contain one, as the result is dereferenced
// unchecked.
Game::Levels::GameLevel& LevelOf(WatchedLevelWorld& w) {
    return *w.scene().FindObjectOfType<Game::Levels::GameLevel>();
}

// Holds the joystick pushed upward for half a second.
void WalkUp(WatchedLevelWorld& w) {
    using engine::input::InputEvent;
    using engine::input::InputEventType;
    auto& input = engine::input::InputSystem::Get();
    // Press, drag and release are each followed by a step, so the game meets them in separate
    // frames. The drag covers 150 pixels, from y 500 to y 650.
    input.Queue(InputEvent::Pointer(InputEventType::PointerDown, 0, {540, 500}));
    w.world.Step();
    input.Queue(InputEvent::Pointer(InputEventType::PointerMove, 0, {540, 650}));
    w.world.StepSeconds(0.5);
    // The input system is shared by the whole process, so the pointer is lifted again and does not
    // stay pressed for whatever runs next.
    input.Queue(InputEvent::Pointer(InputEventType::PointerUp, 0, {540, 650}));
    w.world.Step();
}

}  // namespace

// Each case edits one file and states whether the running level should react. The check then reads
// a value from the live scene, which shows that the new content was really loaded.
TEST(LevelWatcher, ReloadsWithinASecondWhenTheLevelOrAnAssetItUsesChanges) {
    struct Case {
        const char* name;
        std::function<void(const WatchedLevelWorld&)> change;
        bool reloads;
        std::function<void(WatchedLevelWorld&)> check;
    };
    const Case cases[] = {
        {"the level saved in place",
         [](const WatchedLevelWorld& w) {
             // The final false writes into the existing file. The next case replaces the file by a
             // rename instead, so the watcher has to notice both ways of saving.
             w.Edit("resources/levels/Level_1.json", "\"amount\": 50", "\"amount\": 51", false);
         },
         true, [](WatchedLevelWorld& w) { EXPECT_EQ(LevelOf(w).reward->amount, 51); }},
        {"the level saved by rename",
         [](const WatchedLevelWorld& w) {
             w.Edit("resources/levels/Level_1.json", "\"amount\": 50", "\"amount\": 52");
         },
         true, [](WatchedLevelWorld& w) { EXPECT_EQ(LevelOf(w).reward->amount, 52); }},
        {"a prefab the level nests",
         [](const WatchedLevelWorld& w) {
             // The level file itself is untouched here; the reload can only come from the watcher
             // following the prefabs that the level nests.
             w.Edit("resources/prefabs/Hero.json", "\"defaultSpeed\": 5", "\"defaultSpeed\": 6");
         },
         true,
         [](WatchedLevelWorld& w) {
             EXPECT_EQ(w.scene().FindObjectOfType<Game::Characters::HeroStats>()->DefaultSpeed(), 6);
         }},
        {"another level",
         [](const WatchedLevelWorld& w) {
             // Level_3 is not part of the running level, so the full second passes without a new
             // scene and the reward keeps its 50.
             w.Edit("resources/levels/Level_3.json", "\"amount\": 70", "\"amount\": 71");
         },
         false, [](WatchedLevelWorld& w) { EXPECT_EQ(LevelOf(w).reward->amount, 50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world brings a new assets copy, so every case starts from "amount": 50 whatever
        // the one before it wrote.
        WatchedLevelWorld w;
        // Kept only to compare addresses; after a reload the old scene must not be used through
        // it.
        engine::Scene* before = &w.scene();
        c.change(w);
        EXPECT_EQ(w.StepUntilReloaded(1.0), c.reloads);
        EXPECT_EQ(&w.scene() != before, c.reloads);
        // Exactly one: a single save, even one made through a temporary file and a rename, must
        // not set off a second reload.
        EXPECT_EQ(w.watcher().ReloadCount(), c.reloads ? 1 : 0);
        c.check(w);
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 0u);
    }
}

TEST(LevelWatcher, ReloadLeavesNoObjectBodyOrSubscriptionOfTheOldLevelBehind) {
    WatchedLevelWorld w;
    // Counted after a first reload, so both counts include what a watched reload adds.
    w.Edit("resources/levels/Level_1.json", "\"amount\": 50", "\"amount\": 60");
    ASSERT_TRUE(w.StepUntilReloaded(1.0));
    const watchtest::Census first = w.Count();
    // Without this, two counts of zero bodies would also compare equal and prove nothing.
    EXPECT_GT(first.bodies, 0);

    // Twenty more reloads, from 60 to 61 up to 79 to 80. Each edit searches for the amount the
    // previous one wrote, so the steps must stay in order. One object leaked per reload would show
    // as a difference of 20.
    for (int amount = 61; amount <= 80; ++amount) {
        w.Edit("resources/levels/Level_1.json", "\"amount\": " + std::to_string(amount - 1),
               "\"amount\": " + std::to_string(amount));
        ASSERT_TRUE(w.StepUntilReloaded(1.0)) << "reload to " << amount;
    }
    EXPECT_EQ(LevelOf(w).reward->amount, 80);
    // The first reload plus the twenty of the loop.
    EXPECT_EQ(w.watcher().ReloadCount(), 21);
    EXPECT_EQ(w.Count(), first);
}

TEST(LevelWatcher, BrokenChangeIsRefusedWithTheValidatorsMessageAndTheLevelStays) {
    struct Case {
        const char* name;
        const char* file;
        const char* from;  // "": the whole file
        const char* to;
        const char* message;  // part of what the panel and the log show
    };
    // The cases break at different depths: the text is no JSON, the JSON names an unknown
    // component, and the components are valid but do not make a level.
    const Case cases[] = {
        {"JSON that does not parse", "resources/levels/Level_1.json", "\"amount\": 50", "\"amount\": 50,,",
         "resources/levels/Level_1.json: (document): invalid JSON"},
        {"a misspelt component in a nested prefab", "resources/prefabs/Hero.json", "\"type\": \"HeroStats\"",
         "\"type\": \"HeroStat\"", "unknown component 'HeroStat' (did you mean 'HeroStats'?)"},
        {"a level root without its GameLevel", "resources/levels/Level_1.json", "", "{\"name\": \"Level_1\"}",
         "a level needs a GameLevel component"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchedLevelWorld w;
        engine::Scene* running = &w.scene();
        // Read before the change, so the exact original text can be put back below.
        const std::string good = watchtest::ReadFile(w.File(c.file));
        if (*c.from)
            w.Edit(c.file, c.from, c.to);
        else
            w.Save(c.file, c.to);

        EXPECT_FALSE(w.StepUntilReloaded(1.0));
        EXPECT_EQ(&w.scene(), running);
        EXPECT_EQ(LevelOf(w).reward->amount, 50);
        // The broken file lies there unchanged for the whole second, yet it is refused once and
        // not again on later frames.
        EXPECT_EQ(w.watcher().RefusalCount(), 1);
        ASSERT_TRUE(w.watcher().Panel().IsShown());
        EXPECT_NE(w.watcher().Panel().Text().find(c.message), std::string::npos)
            << w.watcher().Panel().Text();
        EXPECT_TRUE(w.world.log().Contains(engine::LogLevel::Error, c.message));

        // The restored text is the same as what the running level was built from, but it still
        // counts as a change after the refusal and must lead to a reload.
        w.Save(c.file, good);
        ASSERT_TRUE(w.StepUntilReloaded(1.0));
        EXPECT_FALSE(w.watcher().Panel().IsShown()) << "a good reload takes the panel away";
    }
}

TEST(LevelWatcher, RestartAfterARefusedChangePlaysTheLastGoodLevelAndAFixReloads) {
    WatchedLevelWorld w;
    w.Edit("resources/levels/Level_1.json", "\"amount\": 50", "\"amount\": 55");
    ASSERT_TRUE(w.StepUntilReloaded(1.0));
    // The file still parses; only the type of the value is wrong, a string where a number belongs.
    w.Edit("resources/levels/Level_1.json", "\"amount\": 55", "\"amount\": \"lots\"");
    ASSERT_FALSE(w.StepUntilReloaded(1.0));

    // Loads the scene again while the file on disk still says "lots". The 55 expected below can
    // therefore only come from the last version that was accepted.
    w.app().Resolve<Game::SceneTransition::SceneTransitionController>().LoadScene("Game");
    ASSERT_TRUE(w.StepUntilReloaded(1.0));
    EXPECT_EQ(LevelOf(w).reward->amount, 55);
    EXPECT_TRUE(w.watcher().Panel().IsShown()) << "the messages stay until the file is fixed";

    w.Edit("resources/levels/Level_1.json", "\"amount\": \"lots\"", "\"amount\": 56");
    ASSERT_TRUE(w.StepUntilReloaded(1.0));
    EXPECT_EQ(LevelOf(w).reward->amount, 56);
    EXPECT_FALSE(w.watcher().Panel().IsShown());
}

TEST(LevelWatcher, CameraKeepsItsFramingUntilTheHeroWalks) {
    WatchedLevelWorld w;
    // A function and not a pointer, because the camera component is a new one after the reload.
    auto follow = [&w] { return w.scene().FindObjectOfType<Game::CameraLogic::CameraFollow>(); };
    // The offset is about 3.7 metres long (the root of 4 + 1 + 9), well above the 0.5 metres used
    // at the end to tell that the camera has left this place.
    const engine::Vector3 framed = follow()->transform().position() + engine::Vector3(2, 1, 3);
    follow()->Target = nullptr;  // as if the designer had walked the camera elsewhere
    follow()->transform().SetPosition(framed);

    w.Edit("resources/levels/Level_1.json", "\"amount\": 50", "\"amount\": 51");
    ASSERT_TRUE(w.StepUntilReloaded(1.0));
    // Gives a camera that wrongly went back to following the hero time to drift before its
    // position is compared.
    w.world.StepSeconds(0.5);
    EXPECT_LT(glm::distance(follow()->transform().position(), framed), 1e-3f);

    // Walking is what hands the camera back: the target must be set again and the framing left
    // behind.
    WalkUp(w);
    w.world.StepSeconds(1);
    ASSERT_NE(follow()->Target.Get(), nullptr) << "the camera follows the hero again";
    EXPECT_GT(glm::distance(follow()->transform().position(), framed), 0.5f);
}
