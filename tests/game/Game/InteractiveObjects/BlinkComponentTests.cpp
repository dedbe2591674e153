// The shine sweep, read frame by frame from the renderer's material overrides.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/InteractiveObjects/BlinkComponent.h"
#include "game/Game/InteractiveObjects/BlinkSetter.h"

using namespace Game::InteractiveObjects;
using engine::Shader;

namespace {

struct BlinkTest : ::testing::Test {
    engine::testing::HeadlessWorld world;
    engine::MeshRenderer* renderer = nullptr;
    BlinkComponent* blink = nullptr;

    void Build(bool needBlink) {
        world.LoadScene("blink", [&](engine::Scene& scene) {
            auto& chest = scene.CreateGameObject("Chest");
            renderer = &engine::AddPrimitive(chest, engine::PrimitiveType::Box, {1, 1, 1}, {1, 1, 1, 1});
            // An override of another component, which the shine must leave alone.
            engine::MaterialPropertyBlock tint;
            tint.SetColor(Shader::kColor, {1, 0, 0, 1});
            renderer->SetPropertyBlock(tint);
            auto& setter = chest.AddComponent<BlinkSetter>();
            setter.renderer = renderer;
            blink = &chest.AddComponent<BlinkComponent>();
            blink->setter = &setter;
            blink->needBlink = needBlink;
        });
    }
    float Width() const { return renderer->propertyBlock().GetFloat(Shader::kShineWidth, -1); }
    float Location() const { return renderer->propertyBlock().GetFloat(Shader::kShineLocation, -1); }
};

}  // namespace

TEST_F(BlinkTest, WithoutNeedBlinkTheShinePropertiesAreNeverWritten) {
    Build(false);
    world.StepSeconds(5);
    EXPECT_FALSE(renderer->propertyBlock().HasProperty(Shader::kShineWidth));
    EXPECT_FALSE(renderer->propertyBlock().HasProperty(Shader::kShineLocation));
}

TEST_F(BlinkTest, SweepsForAboutFourThirdsOfASecondThenHidesForThePause) {
    Build(true);
    EXPECT_FLOAT_EQ(Width(), BlinkComponent::kShineWidth);
    EXPECT_EQ(renderer->propertyBlock().GetColor(Shader::kColor, {}), (engine::Color{1, 0, 0, 1}));

    // Frames of the first sweep (band shown), then of the pause (band hidden), then the
    // next sweep starting again from 0.
    int shown = 1, hidden = 0;
    float last = Location();
    while (Width() > 0 && shown < 1000) {
        world.Step();
        if (Width() > 0) {
            ++shown;
            EXPECT_GE(Location(), last);
            EXPECT_LE(Location(), 1);  // written clamped
            last = Location();
        }
    }
    EXPECT_FLOAT_EQ(last, 1);
    EXPECT_FLOAT_EQ(Location(), 0);
    while (Width() == 0 && hidden < 1000) {
        world.Step();
        ++hidden;
    }
    // 1 / 0.75 s at 60 frames per second, and the 1 s pause.
    EXPECT_NEAR(shown, 80, 1);
    EXPECT_NEAR(hidden, 60, 1);
    EXPECT_FLOAT_EQ(Width(), BlinkComponent::kShineWidth);
    EXPECT_NEAR(Location(), 0.75f / 60, 1e-4f);  // moving again in the frame the pause ended
}
