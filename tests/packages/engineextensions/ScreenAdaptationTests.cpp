// The field of view and canvas matching that adapt the game to the device's screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Canvas.h"
#include "packages/engineextensions/CanvasAspectSetter.h"
#include "packages/engineextensions/VertMinusCameraFOV.h"

using com::velmoor::engineextensions::CanvasAspectSetter;
using com::velmoor::engineextensions::VertMinusCameraFOV;

namespace {

// Only the screen size matters to these tests; the other settings keep the defaults of a fresh
// EngineSettings.
engine::EngineSettings OnScreen(int width, int height) {
    engine::EngineSettings settings;
    settings.screenWidth = width;
    settings.screenHeight = height;
    return settings;
}

// Looks for a fragment at any log level, so a caller can pass the fixed start of a message and
// leave out the numbers that follow it.
bool Logged(engine::testing::HeadlessWorld& world, const std::string& text) {
    for (const auto& line : world.log().Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(VertMinusCameraFOV, KeepsTheDesignsHorizontalFieldOfViewOnEveryCamera) {
    struct Case {
        int width, height;
        float expected;
        bool logged;
    };
    // The expected angles derive from a 60 degree vertical field at 1080 x 1920, not from the 50
    // set on the cameras. For 1080 x 2340, tan(30) * 0.5625 / 0.4615 = 0.7036, and twice its
    // arctangent is 70.26. 720 x 1280 has the design's shape but not its size, so it is still
    // recomputed and comes out at 60.
    const Case cases[] = {
        {1080, 2340, 70.26f, true},
        {1536, 2048, 46.83f, true},
        {1080, 1920, 50.0f, false},  // the design size: the cameras keep their own value
        {720, 1280, 60.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // A new world per case starts with its own log, so a message from an earlier size cannot
        // satisfy the check below.
        engine::testing::HeadlessWorld world(OnScreen(c.width, c.height));
        engine::Camera* main = nullptr;
        engine::Camera* other = nullptr;
        world.LoadScene("fov", [&](engine::Scene& scene) {
            auto& cam = scene.CreateGameObject("Main Camera");
            main = &cam.AddComponent<engine::Camera>();
            main->SetFieldOfView(50);
            cam.AddComponent<VertMinusCameraFOV>();
            // This camera carries no VertMinusCameraFOV and is created after the one that does.
            // Its changed angle shows that the component acts on the scene's other cameras too,
            // not just on its own object.
            other = &scene.CreateGameObject("Other").AddComponent<engine::Camera>();
            other->SetFieldOfView(50);
        });
        EXPECT_NEAR(main->FieldOfView(), c.expected, 0.01f);
        EXPECT_NEAR(other->FieldOfView(), c.expected, 0.01f);
        EXPECT_EQ(Logged(world, "Screen resolution change. Recomputing aspect ratio ("), c.logged);
    }
}

TEST(CanvasAspectSetter, WiderScreensMatchHeightOthersMatchWidth) {
    struct Case {
        int width, height;
        float match;
    };
    // 1536 / 2048 = 0.75 is wider than the design's 1080 / 1920 = 0.5625, so height decides (1).
    // 1080 / 2340 = 0.46 is narrower, and the exact design shape also falls to width (0).
    const Case cases[] = {{1536, 2048, 1}, {1080, 2340, 0}, {1080, 1920, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        engine::testing::HeadlessWorld world(OnScreen(c.width, c.height));
        engine::ui::CanvasScaler* scaler = nullptr;
        world.LoadScene("canvas", [&](engine::Scene& scene) {
            auto& hud = scene.CreateGameObject("Hud");
            hud.AddComponent<engine::ui::RectTransform>();
            hud.AddComponent<engine::ui::Canvas>();
            scaler = &hud.AddComponent<engine::ui::CanvasScaler>();
            // Starts between the two outcomes, so neither 0 nor 1 can appear unless the setter
            // wrote it.
            scaler->matchWidthOrHeight = 0.5f;
            hud.AddComponent<CanvasAspectSetter>();
        });
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    }
}
