// Every level's first view shows the puzzle: its shipment area and every object it needs,
// on the phone shapes we ship for, with none of them under the in-level HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButton.h"
#include "game/UI/Game/Onboarding/OnboardingPanel.h"
#include "game/UI/Windows/GameWindow.h"
#include "packages/userprofile/UserProfile.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::Rect;

namespace {

struct ScreenShape {
    int width, height;
};
// All upright, with width to height from about 0.46 (1080x2340) through 0.56 to 0.75 (1536x2048),
// so a level's framing is tried on both a narrow and a wide view.
const ScreenShape kShapes[] = {{540, 960}, {1080, 2340}, {1536, 2048}};

// The size goes in through the settings because the world takes them in its constructor, before
// any scene or layout exists.
engine::EngineSettings OnScreen(const ScreenShape& shape) {
    engine::EngineSettings settings;
    settings.screenWidth = shape.width;
    settings.screenHeight = shape.height;
    return settings;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 100 and one starting at 100 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Only for failure messages: the casts drop the fraction, so two rectangles that print alike can
// still differ by less than a pixel.
std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.xMin())) + ", " + std::to_string(int(r.yMin())) + ") - (" +
           std::to_string(int(r.xMax())) + ", " + std::to_string(int(r.yMax())) + ")";
}

// The level as a player first sees it: from a save at its place in the order, through the
// game scene, before any input.
struct StartView {
    engine::testing::HeadlessWorld world;

    StartView(int index, const ScreenShape& shape) : world(OnScreen(shape)) {
        // The order matters: the profile lives in the application container, so that has to be
        // built first, and the level must be raised before the scene loads and picks what to show.
        // Index 3 means three level-ups.
        engine::di::ContextModule::Get().BuildApplicationContext();
        auto& profile = App().Resolve<com::velmoor::userprofile::UserProfile>();
        for (int i = 0; i < index; ++i) profile.UpPlayerLevel();
        world.scenes().LoadScene("Game");
        // Lets the loaded scene run a few frames before anything is measured.
        world.StepFrames(3);
    }
    engine::di::DiContainer& App() { return engine::di::ContextModule::Get().application().container(); }
    // Looks up the active scene on each call, so it is meaningful only after the game scene has
    // loaded.
    engine::di::DiContainer& Scene() {
        return engine::di::SceneContext::For(world.activeScene()).container();
    }
    engine::Camera& Camera() { return *Scene().Resolve<Game::CameraLogic::ICameraService>().Main(); }

    // The screen rectangle of a world box, from the corners' projections.
    Rect Project(const Vector3& min, const Vector3& max) {
        // The extremes start inverted, so the first projected corner replaces both.
        Vector2 lo{1e9f}, hi{-1e9f};
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks one axis: i = 5 is binary 101, so it takes max.x, min.y and
            // max.z. Counting from 0 to 7 visits all eight corners.
            const Vector3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
            const Vector3 p = Camera().WorldToScreenPoint(corner);
            // One such corner is enough to give up on the whole box, since its projection would be
            // meaningless. The rectangle returned lies far outside the screen, so the caller's
            // on-screen check fails instead of passing on bad numbers.
            if (p.z <= 0) return {-1e9f, -1e9f, 0, 0};  // behind the camera: never on screen
            lo = glm::min(lo, Vector2(p));
            hi = glm::max(hi, Vector2(p));
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // What an object shows of itself: the world box of its solid colliders.
    Rect ObjectRect(const engine::GameObject& object) {
        Vector3 min{1e9f}, max{-1e9f};
        for (const engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>()) {
            if (collider->isTrigger()) continue;
            Vector3 a, b;
            collider->GetBounds(a, b);
            // The box grows over the object and its children, so something built from several
            // colliders is judged as a whole. Being axis-aligned, it can be larger than the
            // visible shape, which makes the check stricter.
            min = glm::min(min, a);
            max = glm::max(max, b);
        }
        return Project(min, max);
    }
    // The area as the player sees it: its golden floor, not the tall trigger above it.
    Rect AreaRect(const Game::Environment::Areas::ShipmentArea& area) {
        Vector3 min, max;
        area.gameObject().GetComponent<engine::Collider>()->GetBounds(min, max);
        // Keeps the full width and depth but only the lowest 0.1 units of height: bounds from y =
        // 0 to y = 3 would become 0 to 0.1.
        max.y = min.y + 0.1f;
        return Project(min, max);
    }
    // The HUD's elements of play, laid out for this screen whether or not they show yet:
    // the time bar and stars, the counter, the coins, the buttons; the switch button where
    // the level has two heroes or more.
    std::vector<std::pair<std::string, Rect>> Hud() {
        std::vector<std::pair<std::string, Rect>> rects;
        auto* window = world.activeScene().FindObjectOfType<UI::Windows::GameWindow>(true);
        // The empty list is caught by the test's assertion; otherwise a scene without its window
        // would have nothing to overlap and would pass.
        if (!window) return rects;
        // Collects one rectangle per graphic rather than one for the whole group, so the gaps
        // between a group's graphics remain free for the puzzle. A null root adds nothing, which
        // lets the calls below pass unset window fields.
        const auto add = [&](const engine::GameObject* root) {
            if (!root) return;
            for (const auto* graphic : root->GetComponentsInChildren<engine::ui::Graphic>(true))
                if (auto* rect = graphic->gameObject().GetComponent<engine::ui::RectTransform>())
                    rects.emplace_back(graphic->gameObject().name(), rect->screenRect());
        };
        add(window->levelProgressGroup ? &window->levelProgressGroup->gameObject() : nullptr);
        add(window->necessaryObjectsGroup ? &window->necessaryObjectsGroup->gameObject() : nullptr);
        add(window->currencyWidget ? &window->currencyWidget->gameObject() : nullptr);
        add(window->pauseButton ? &window->pauseButton->gameObject() : nullptr);
        add(window->restartButton ? &window->restartButton->gameObject() : nullptr);
        if (Scene().Resolve<Game::Characters::LevelHeroes>().Count() > 1)
            if (auto* button =
                    world.activeScene().FindObjectOfType<UI::Game::HeroSwitch::HeroSwitchButton>(true))
                add(&button->gameObject());
        return rects;
    }
};

}  // namespace

TEST(StartView, EveryLevelShowsItsShipmentAreaAndEveryNecessaryObjectClearOfTheHud) {
    std::vector<std::string> order;
    {
        // This world serves only to read the order. It ends with the block, so the names are
        // copied into the outer vector before the container goes away, and each StartView below
        // then builds its own context.
        engine::testing::HeadlessWorld probe;
        engine::di::ContextModule::Get().BuildApplicationContext();
        order = engine::di::ContextModule::Get()
                    .application()
                    .container()
                    .Resolve<Game::Levels::LevelsOrderConfig>()
                    .levelsOrder;
    }
    // With no levels the loops below would check nothing and the test would pass.
    ASSERT_FALSE(order.empty());
    for (const ScreenShape& shape : kShapes) {
        for (int index = 0; index < static_cast<int>(order.size()); ++index) {
            const std::string& level = order[static_cast<size_t>(index)];
            SCOPED_TRACE(level + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            // A new world for every pair of shape and level, so neither progress nor layout
            // carries over from the previous one. Ten levels on three shapes would mean thirty
            // boots.
            StartView view(index, shape);
            const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
            const auto hud = view.Hud();
            ASSERT_FALSE(hud.empty());
            // Uses EXPECT rather than ASSERT, so one run reports each object that is out of place
            // and each HUD element it touches. Reaching the screen's edge exactly is allowed: xMax
            // may be 540 on a screen 540 wide.
            const auto check = [&](const std::string& what, const Rect& r) {
                EXPECT_TRUE(r.xMin() >= screen.xMin() && r.yMin() >= screen.yMin() &&
                            r.xMax() <= screen.xMax() && r.yMax() <= screen.yMax())
                    << what << " " << Describe(r) << " leaves the screen";
                for (const auto& [name, element] : hud)
                    EXPECT_FALSE(Overlap(r, element)) << what << " " << Describe(r) << " is under the HUD's "
                                                      << name << " " << Describe(element);
            };
            std::vector<Game::Environment::Areas::ShipmentArea*> areas;
            view.world.activeScene().FindObjectsOfType(areas);
            // Without this, a level that has no shipment area would skip the loop below and pass.
            ASSERT_FALSE(areas.empty());
            for (auto* area : areas) check("the shipment area", view.AreaRect(*area));
            auto& needed = view.Scene().Resolve<Game::InteractiveObjects::Services::NecessaryLevelObjects>();
            for (auto* object : needed.Items())
                check(object->gameObject().name(), view.ObjectRect(object->gameObject()));
            // The goal line of the teaching levels sits below the HUD, never over it.
            auto* onboarding =
                view.world.activeScene().FindObjectOfType<UI::Game::Onboarding::OnboardingPanel>(true);
            // The index counts from zero, so with levelsWithOnboarding at 2 the levels at 0 and 1
            // are checked. The line is compared with the HUD only, not with the puzzle's objects.
            if (onboarding && index < onboarding->levelsWithOnboarding && onboarding->goalLine) {
                const Rect line = onboarding->goalLine->gameObject()
                                      .GetComponent<engine::ui::RectTransform>()
                                      ->screenRect();
                for (const auto& [name, element] : hud)
                    EXPECT_FALSE(Overlap(line, element))
                        << "the goal line " << Describe(line) << " covers the HUD's " << name << " "
                        << Describe(element);
            }
        }
    }
}
