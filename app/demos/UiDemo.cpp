/*
 * Lays a HUD over the render demo's level and keeps its live parts running. BuildDemoHud creates
 * the elements through Element and Label, then wires three of them up: RingFiller drives the ring
 * from the clock, a click handler counts taps in the button's caption, and DirectionLabel prints
 * the stick's direction. The joystick comes from a prefab loaded last, and the HUD also works
 * without it.
 */
#include "app/demos/UiDemo.h"

#include <fmt/format.h>

#include <cmath>

#include "app/demos/RenderDemo.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace lanternfall::demos {
namespace {

using namespace engine;
using namespace engine::ui;

// Fills the ring over two seconds, again and again.
struct RingFiller : Component {
    Image* ring = nullptr;
    // Taken from the clock rather than added up, so it needs no state: at 3 seconds 3 / 2 = 1.5
    // leaves 0.5, a half-filled ring.
    void Update() override { ring->fillAmount = static_cast<float>(std::fmod(Time::time() / 2.0, 1.0)); }
};

// Shows the joystick's direction.
struct DirectionLabel : Component {
    Text* label = nullptr;
    Ref<Joystick> joystick;
    void Update() override {
        // With no joystick to read, the label shows a zero direction.
        Vector2 d = joystick ? joystick->Direction() : Vector2(0);
        // Fixed signs and two decimals keep the text steady while the stick moves: (0.5, -1)
        // prints as "Joystick +0.50 -1.00".
        label->text = fmt::format("Joystick {:+.2f} {:+.2f}", d.x, d.y);
    }
};

// The anchor comes before the size here, while the helper of the same name in RenderDemo takes the
// size first. Both are Vector2, so a call copied from there compiles with the two swapped.
RectTransform& Element(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position) {
    auto& rt = RectTransformOf(parent.CreateChild(name));
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.anchoredPosition = position;
    return rt;
}

Text& Label(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
            const char* text) {
    auto& t = Element(parent, name, anchor, size, position).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    // Labels must not catch taps: the caption covers the whole button and would otherwise take the
    // clicks meant for it.
    t.raycastTarget = false;
    return t;
}

}  // namespace

void BuildDemoHud(Scene& scene) {
    auto& root = scene.CreateGameObject("Hud");
    root.AddComponent<Canvas>().sortingOrder = 0;
    root.AddComponent<CanvasScaler>();
    const Vector2 top{0.5f, 1}, topLeft{0, 1}, topRight{1, 1};

    auto& banner = Element(root, "Banner", top, {1000, 150}, {0, -110}).gameObject().AddComponent<Image>();
    banner.sprite = Sprite::Shape(UiShape::RoundedRectangle, 40);
    banner.color = {0.10f, 0.14f, 0.30f, 0.75f};
    Label(banner.gameObject(), "Level", {0.5f, 0.5f}, {600, 120}, {0, 0}, 84, "Level 3");

    auto& coin = Element(root, "Coin", topRight, {90, 90}, {-260, -300}).gameObject().AddComponent<Image>();
    coin.sprite = Sprite::Shape(UiShape::Coin);
    coin.color = {1.0f, 0.80f, 0.20f, 1};
    Label(root, "Coins", topRight, {200, 90}, {-130, -300}, 64, "250").color = {1, 0.95f, 0.7f, 1};

    for (int i = 0; i < 3; ++i) {
        // Stars sit 120 apart from the left edge, at x 110, 230 and 350; the third is grey, as not
        // earned.
        auto& star = Element(root, "Star", topLeft, {110, 110}, {110.0f + i * 120, -300}).gameObject().AddComponent<Image>();
        star.sprite = Sprite::Shape(UiShape::Star);
        star.color = i < 2 ? Color{1.0f, 0.82f, 0.15f, 1} : Color{0.5f, 0.5f, 0.55f, 0.8f};
    }

    auto& ringBack = Element(root, "RingBack", {0.5f, 0.5f}, {220, 220}, {0, 250}).gameObject().AddComponent<Image>();
    ringBack.sprite = Sprite::Shape(UiShape::Ring, 0.22f);
    ringBack.color = {1, 1, 1, 0.35f};
    auto& ring = Element(ringBack.gameObject(), "Ring", {0.5f, 0.5f}, {220, 220}, {0, 0}).gameObject().AddComponent<Image>();
    ring.sprite = Sprite::Shape(UiShape::Ring, 0.22f);
    ring.color = {0.30f, 0.90f, 0.45f, 1};
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    // Shown only until RingFiller's first Update, which overwrites it.
    ring.fillAmount = 0.7f;
    ring.gameObject().AddComponent<RingFiller>().ring = &ring;

    auto& buttonImage = Element(root, "Button", topRight, {300, 120}, {-200, -460}).gameObject().AddComponent<Image>();
    buttonImage.sprite = Sprite::Shape(UiShape::RoundedRectangle, 30);
    buttonImage.color = {0.95f, 0.45f, 0.25f, 1};
    auto& button = buttonImage.gameObject().AddComponent<Button>();
    Text& caption = Label(buttonImage.gameObject(), "Caption", {0.5f, 0.5f}, {300, 120}, {0, 0}, 48, "Tap me");
    // The count lives inside the handler, hence mutable; the first tap shows "Taps: 1". The
    // caption is held by reference, which works because it is a child of the button and belongs to
    // the same object tree.
    button.onClick.Subscribe([&caption, clicks = 0]() mutable { caption.text = fmt::format("Taps: {}", ++clicks); });

    Text& direction = Label(root, "Direction", {0.5f, 0}, {800, 80}, {0, 80}, 44, "Joystick");
    direction.color = {1, 1, 1, 0.9f};
    auto& shown = direction.gameObject().AddComponent<DirectionLabel>();
    shown.label = &direction;

    // A missing prefab must not cost the rest of the HUD: the error is logged, the joystick
    // reference stays empty and the label falls back to zero.
    try {
        if (GameObject* input = Resources::Load("prefabs/ui/InputCanvas")) {
            GameObject& canvas = Instantiate(*input);
            // The reference is taken from the new copy, not from the prefab, because the copy is
            // the one in the scene.
            shown.joystick = Ref<Joystick>(canvas.GetComponentInChildren<Joystick>());
        }
    } catch (const AssetError& e) {
        Log::Error("ui_demo: no input canvas: {}", e.what());
    }
}

void RegisterUiDemo(SceneManager& scenes) {
    scenes.Register("ui_demo", {nullptr, [](Scene& scene) {
                                    // The level has to come first, since it brings the camera and
                                    // light; the HUD adds only UI.
                                    BuildRenderDemo(scene);
                                    BuildDemoHud(scene);
                                }});
}

}  // namespace lanternfall::demos
