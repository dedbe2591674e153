// input: arrow keys (or a finger held on the left or right half of the screen) slide a box.
// Headless, the example presses the keys itself through the same queue a window fills.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "examples/Example.h"

namespace {

using namespace engine;
using input::InputEvent;
using input::InputSystem;

class Slider : public Component {
public:
    void Update() override {
        InputSystem& in = InputSystem::Get();
        float direction = (in.GetKey("right") ? 1.0f : 0.0f) - (in.GetKey("left") ? 1.0f : 0.0f);
        if (auto finger = in.PointerPosition(0))
            direction = finger->x > Screen::width() / 2.0f ? 1.0f : -1.0f;
        if (in.GetKeyDown("right") || in.GetKeyDown("left"))
            Log::Info("input: {} pressed at frame {}", in.GetKeyDown("right") ? "right" : "left",
                      Time::frameCount());
        transform().SetPosition(transform().position() + Vector3(direction * 3 * Time::deltaTime(), 0, 0));
    }
};

// Plays a few key presses and a touch when nobody is at the keys (headless runs).
class Demonstrator : public Component {
public:
    void Update() override {
        const int64_t frame = Time::frameCount();
        InputSystem& in = InputSystem::Get();
        if (frame == 10) in.Queue(InputEvent::Key(true, "right"));
        if (frame == 40) in.Queue(InputEvent::Key(false, "right"));
        if (frame == 50) in.Queue(InputEvent::Pointer(input::InputEventType::PointerDown, 0, {10, 10}));
        if (frame == 80) in.Queue(InputEvent::Pointer(input::InputEventType::PointerUp, 0, {10, 10}));
    }
};

}  // namespace

EXAMPLE(input, "keys and touches read as state each frame, from a window or queued by code") {
    examples::Stage(scene, {0, 1, -8});
    auto& box = scene.CreateGameObject("Box");
    AddPrimitive(box, PrimitiveType::Box, Vector3(1), Color{0.4f, 0.7f, 0.95f, 1});
    box.AddComponent<Slider>();
    if (Engine::Current()->settings().headless)
        scene.CreateGameObject("Demonstrator").AddComponent<Demonstrator>();
}
