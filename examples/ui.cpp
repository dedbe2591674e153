// ui: a canvas scaled to the screen with a panel, a label and a button; a click on the
// button counts (headless, the example clicks it itself).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "examples/Example.h"

namespace {

using namespace engine;

// Creates a child with both anchors on one point, so the size delta is the element's full size
// instead of a margin around a stretched area. The position is an offset from that anchor. The
// panel and the label both use {0.5, 0.5} and no offset, which centres each in its parent.
ui::RectTransform& Element(GameObject& parent, const char* name, Vector2 size, Vector2 anchor, Vector2 at) {
    auto& rect = ui::RectTransformOf(parent.CreateChild(name));
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return rect;
}

// Queues a press at frame 20 and the release at frame 22, both with pointer 0 at the same spot, so
// that the two make one click.
class SelfClick : public Component {
public:
    void Update() override {
        if (Time::frameCount() != 20 && Time::frameCount() != 22) return;
        const auto type =
            Time::frameCount() == 20 ? input::InputEventType::PointerDown : input::InputEventType::PointerUp;
        // The panel is centred on the canvas, so this point hits it at whatever screen size.
        const Vector2 centre(Screen::width() / 2.0f, Screen::height() / 2.0f);
        input::InputSystem::Get().Queue(input::InputEvent::Pointer(type, 0, centre));
    }
};

}  // namespace

EXAMPLE(ui, "a canvas with images, text and a button that takes clicks") {
    examples::Stage(scene, {0, 1, -5});
    auto& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::CanvasScaler>();

    auto& panel =
        Element(canvas, "Panel", {700, 400}, {0.5f, 0.5f}, {0, 0}).gameObject().AddComponent<ui::Image>();
    panel.sprite = ui::Sprite::Shape(ui::UiShape::RoundedRectangle, 40);
    panel.color = {0.1f, 0.15f, 0.3f, 0.8f};
    auto& label = Element(panel.gameObject(), "Label", {600, 120}, {0.5f, 0.5f}, {0, 0})
                      .gameObject()
                      .AddComponent<ui::Text>();
    label.SetText("clicks: 0");
    label.fontSize = 64;
    label.alignment = ui::TextAnchor::MiddleCenter;

    // The button sits on the panel itself, so the whole panel takes clicks.
    auto& button = panel.gameObject().AddComponent<ui::Button>();
    // The count lives inside the lambda, which must be mutable to raise it; the first click shows
    // 1. The label is held by reference, so it has to live as long as the subscription.
    button.onClick.Subscribe(button, [&label, clicks = 0]() mutable {
        label.SetText("clicks: " + std::to_string(++clicks));
        Log::Info("ui: click {}", clicks);
    });
    if (Engine::Current()->settings().headless) canvas.AddComponent<SelfClick>();
}
