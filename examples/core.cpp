// core: game objects, components and the frame. A spinner turns every frame; a timer
// destroys it after a second, and the destruction waits for the end of the frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "examples/Example.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float degreesPerSecond = 90;
    void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
    void OnDestroy() override { Log::Info("core: the spinner is gone after {:.2f} s", Time::time()); }
};

class SelfDestruct : public Component {
public:
    float after = 1;
    void Update() override {
        if ((after -= Time::deltaTime()) <= 0) Destroy(gameObject());
    }
};

}  // namespace

EXAMPLE(core, "game objects, components, the frame, deferred destruction") {
    examples::Stage(scene, {0, 1, -5});

    auto& cube = scene.CreateGameObject("Cube");
    AddPrimitive(cube, PrimitiveType::Box, Vector3(1), Color{0.9f, 0.55f, 0.3f, 1});
    cube.AddComponent<Spinner>();
    cube.AddComponent<SelfDestruct>();
}
