// Outline states of the two outline kinds on a code-built crate.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/InteractiveObjects/Outline/EndlessOutline.h"
#include "game/Game/InteractiveObjects/Outline/OutlineComponent.h"
#include "game/Game/InteractiveObjects/Outline/SimpleOutline.h"

using engine::Color;
using namespace Game::InteractiveObjects::Outline;

namespace {

// The two colours differ from each other, so a state that keeps the previous colour is noticed.
const Color kReady{1, 0.8f, 0.1f, 1};
const Color kCaptured{0.2f, 1, 0.4f, 1};

struct Crate {
    engine::Outline* outline = nullptr;
    BaseOutline* states = nullptr;
};

// Builds the same crate for either outline kind, so that any difference in the test comes from
// Kind. The outline sits on the mesh child, while the component and the states sit on the parent
// and reach it through the links set here.
template <class Kind>
Crate BuildCrate(engine::Scene& scene) {
    auto& crate = scene.CreateGameObject("Crate");
    auto& mesh = crate.CreateChild("Mesh");
    engine::AddPrimitive(mesh, engine::PrimitiveType::Box, {1, 1, 1}, {0.8f, 0.5f, 0.3f, 1});
    Crate c;
    c.outline = &mesh.AddComponent<engine::Outline>();
    auto& component = crate.AddComponent<OutlineComponent>();
    component.outline = c.outline;
    auto& states = crate.AddComponent<Kind>();
    states.outlineComponent = &component;
    states.ready = kReady;
    states.captured = kCaptured;
    states.value = 0.04f;
    c.states = &states;
    return c;
}

}  // namespace

// Both kinds get the same calls. At rest the simple one drops to width 0, while the endless one
// keeps its width and goes back to the ready colour.
TEST(Outline, SimpleShowsOnlyWhileHeroesInteractEndlessAlwaysShows) {
    struct Step {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the same step
        // can then act on both crates.
        void (*act)(BaseOutline&);
        float simpleWidth;
        Color simpleColor;  // read only when visible
        Color endlessColor;
    };
    // The steps run on the same two crates, so each starts from the state the one before it left.
    // The first does nothing and so reads the state after loading, and the last goes to captured
    // without passing through ready.
    const Step steps[] = {
        {"at start", [](BaseOutline&) {}, 0, {}, kReady},
        {"ready", [](BaseOutline& o) { o.ReadyToCapture(); }, 0.04f, kReady, kReady},
        {"captured", [](BaseOutline& o) { o.Captured(); }, 0.04f, kCaptured, kCaptured},
        {"default", [](BaseOutline& o) { o.Default(); }, 0, {}, kReady},
        {"captured from rest", [](BaseOutline& o) { o.Captured(); }, 0.04f, kCaptured, kCaptured},
    };
    engine::testing::HeadlessWorld world;
    Crate simple, endless;
    // The crates are built inside the load callback, so their fields are set before the checks
    // begin.
    world.LoadScene("outlines", [&](engine::Scene& scene) {
        simple = BuildCrate<SimpleOutline>(scene);
        endless = BuildCrate<EndlessOutline>(scene);
    });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*simple.states);
        s.act(*endless.states);
        EXPECT_FLOAT_EQ(simple.outline->OutlineWidth(), s.simpleWidth);
        EXPECT_EQ(simple.outline->isVisible(), s.simpleWidth > 0);
        if (s.simpleWidth > 0) {
            EXPECT_EQ(simple.outline->OutlineColor(), s.simpleColor);
        }
        EXPECT_FLOAT_EQ(endless.outline->OutlineWidth(), 0.04f);
        EXPECT_EQ(endless.outline->OutlineColor(), s.endlessColor);
    }
}
