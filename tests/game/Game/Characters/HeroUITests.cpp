// The capture ring over the hero on the real hero prefab in level 1, driven by the joystick.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/Time.h"
#include "game/Game/Characters/HeroUI.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::Hold::BaseHold;

namespace {

constexpr Vector2 kUp{0, 1};
constexpr Vector2 kDown{0, -1};

// Level 1 with the ring of its one hero watched frame by frame.
struct RingLevel : carrytest::CarryScenario {
    RingLevel() : CarryScenario(0), hero(Hero("Hero")) {
        auto* capture = hero.Capture();
        log.Add(*capture, capture->OnCaptureStart, [this](HeroRoot*, BaseHold*, float) {
            startFrame = engine::Time::frameCount();
            fillAtStart = Fill();
        });
        log.Add(*capture, capture->OnCaptureComplete,
                [this](HeroRoot*, BaseHold*) { completeFrame = engine::Time::frameCount(); });
        log.Add(*capture, capture->OnCaptureLost,
                [this](HeroRoot*, BaseHold*) { lostFrame = engine::Time::frameCount(); });
    }

    UI::Components::RadialProgress& Ring() { return *hero.UI()->RadialProgress(); }
    bool Shown() { return Ring().fill->enabled() && Ring().mainPart->enabled(); }
    float Fill() { return Ring().fill->fillAmount; }
    int64_t FramesSinceStart() const { return engine::Time::frameCount() - *startFrame; }

    // The finger on the joystick, pushed along direction, until the capture starts.
    void WalkIn(Vector2 direction) {
        startFrame.reset();
        Push(direction * 400.0f);
        for (int i = 0; i < 120 && !startFrame; ++i) world.Step();
        Release();
        ASSERT_TRUE(startFrame) << "the hero never reached the hold";
    }
    // Walks back off the hold and lets go of the joystick.
    void WalkOff() {
        Push(kDown * 400.0f);
        world.StepSeconds(0.6);
        Release();
        world.StepSeconds(0.3);
    }

    HeroRoot& hero;
    carrytest::EventLog log;
    std::optional<int64_t> startFrame, completeFrame, lostFrame;
    float fillAtStart = -1;
};

}  // namespace

// The ring fills over the hero's capture delay, whatever it is, and goes at completion.
TEST(HeroRing, FillsOverExactlyTheCaptureDelayAndHidesAtCompletion) {
    for (const float delay : {1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "delay " << delay);
        RingLevel game;
        EXPECT_FALSE(game.Shown()) << "no ring before any capture";
        game.hero.Capture()->captureDelay = delay;
        game.WalkIn(kUp);
        EXPECT_EQ(game.fillAtStart, 0);

        const int64_t delayFrames = std::lround(delay * 60);
        float previous = 0;
        std::optional<float> atHalf;
        while (!game.completeFrame && game.FramesSinceStart() < delayFrames + 10) {
            ASSERT_TRUE(game.Shown()) << "frame " << game.FramesSinceStart();
            EXPECT_GE(game.Fill(), previous);
            previous = game.Fill();
            if (game.FramesSinceStart() == delayFrames / 2) atHalf = game.Fill();
            game.world.Step();
        }
        ASSERT_TRUE(game.completeFrame);
        EXPECT_NEAR(static_cast<double>(*game.completeFrame - *game.startFrame), delayFrames, 1);
        EXPECT_GT(previous, 0.99f) << "full at the end of the delay";
        ASSERT_TRUE(atHalf);
        EXPECT_GT(*atHalf, 0.4f);
        EXPECT_LT(*atHalf, 0.9f) << "still filling halfway through the delay";
        EXPECT_FALSE(game.Shown()) << "hidden in the frame the capture completes";
        EXPECT_EQ(game.Fill(), 0);
    }
}

// Walking off or pressing drop halfway: the ring goes at once, and the next capture starts
// from an empty ring.
TEST(HeroRing, ALostCaptureHidesTheRingAndTheNextOneStartsEmpty) {
    struct Case {
        const char* name;
        bool dropButton;
    };
    for (const Case& c : {Case{"walking off", false}, Case{"the drop button", true}}) {
        SCOPED_TRACE(c.name);
        RingLevel game;
        game.WalkIn(kUp);
        game.world.StepSeconds(0.5);
        ASSERT_TRUE(game.Shown());
        const float halfway = game.Fill();
        ASSERT_GT(halfway, 0.5f);

        if (c.dropButton) {
            game.Drop();
            game.world.Step();
        } else {
            game.Push(kDown * 400.0f);
            while (!game.lostFrame && game.FramesSinceStart() < 120) game.world.Step();
            game.Release();
        }
        ASSERT_TRUE(game.lostFrame);
        EXPECT_FALSE(game.completeFrame);
        EXPECT_FALSE(game.Shown());
        EXPECT_EQ(game.Fill(), 0);
        game.world.StepSeconds(1);
        EXPECT_FALSE(game.Shown()) << "a killed fill does not bring the ring back";

        game.WalkOff();
        game.WalkIn(kUp);
        EXPECT_EQ(game.fillAtStart, 0);
        EXPECT_TRUE(game.Shown());
        EXPECT_LT(game.Fill(), 0.2f) << "filling again from empty, not from " << halfway;
    }
}

// Whichever way the hero walks (and turns), and after the camera turns, the canvas has
// the camera's rotation: the ring lies flat on the screen, upright.
TEST(HeroRing, FacesTheScreenWhicheverWayTheHeroTurns) {
    struct Case {
        const char* name;
        Vector2 walk;
        std::optional<Vector3> cameraEuler;
    };
    const Case cases[] = {
        {"walking up", {0, 1}, {}},
        {"walking right", {1, 0}, {}},
        {"walking down-left", {-0.7f, -0.7f}, {}},
        {"camera turned", {-1, 0}, Vector3(50, 35, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingLevel game;
        game.Push(c.walk * 400.0f);
        game.world.StepSeconds(0.4);
        game.Release();
        if (c.cameraEuler) game.MainCamera().transform().SetEulerAngles(*c.cameraEuler);
        game.world.Step();

        const engine::Quaternion hero = game.hero.transform().rotation();
        const engine::Quaternion camera = game.MainCamera().transform().rotation();
        const engine::Quaternion canvas = game.hero.UI()->canvas->transform().rotation();
        EXPECT_LT(std::fabs(glm::dot(hero, camera)), 0.999f) << "the hero does not face the camera's way";
        EXPECT_NEAR(std::fabs(glm::dot(canvas, camera)), 1, 1e-5);

        // On screen: the track's corners form an upright square's edges.
        game.Ring().Enable(true);
        game.world.Step();
        const auto& corners = game.Ring().mainPart->rectTransform().screenCorners();
        const float width = corners[3].x - corners[0].x;
        EXPECT_GT(width, 20) << "big enough to read at 540 x 960";
        EXPECT_NEAR(corners[0].x, corners[1].x, 0.01f * width);
        EXPECT_NEAR(corners[1].y, corners[2].y, 0.01f * width);
        EXPECT_NEAR(corners[1].y - corners[0].y, width, 0.02f * width);
    }
}
