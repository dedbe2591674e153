// physics: crates fall on a floor and come to rest; each landing reports a collision.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderInterpolation.h"
#include "examples/Example.h"

namespace {

using namespace engine;

// Logs the first contact of the object it sits on and then stays silent. The flag is set on that
// first collision and never cleared, so a bounce or a later knock from another crate adds no line.
// The first thing hit may be another crate, which is why the log names the other object.
class Landing : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override {
        if (_landed) return;
        _landed = true;
        Log::Info("physics: {} lands on {}", gameObject().name(), collision.gameObject->name());
    }

private:
    bool _landed = false;
};

}  // namespace

EXAMPLE(physics, "rigid bodies falling on a static floor, with collision callbacks") {
    examples::Stage(scene, {0, 5, -12});
    auto& floor = scene.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({12, 1, 12});
    AddPrimitive(floor, PrimitiveType::Box, {12, 1, 12}, Color{0.55f, 0.8f, 0.4f, 1});
    for (int i = 0; i < 5; ++i) {
        auto& crate = scene.CreateGameObject("Crate " + std::to_string(i + 1));
        // Each crate starts 1 further right and 1.5 higher than the one before, from {-2, 2, 0}
        // for the first to {2, 8, 0} for the fifth, which is also tilted by 80 degrees. The
        // different heights spread the landings out in time.
        crate.transform().SetPosition(
            {-2.0f + static_cast<float>(i), 2.0f + 1.5f * static_cast<float>(i), 0});
        crate.transform().SetEulerAngles({0, 0, 20.0f * static_cast<float>(i)});
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>().SetMass(2);
        AddPrimitive(crate, PrimitiveType::Box, Vector3(1), Color{0.8f, 0.5f, 0.3f, 1});
        crate.AddComponent<RenderInterpolation>();  // drawn between physics steps
        crate.AddComponent<Landing>();
    }
}
