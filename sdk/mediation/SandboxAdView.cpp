/*
 * Builds the overlay for a shown ad out of plain UI objects and keeps its countdown and close
 * button up to date. Create assembles the tree once, and Refresh then takes new values while the
 * ad is on screen. Timing and reward rules are not decided here: the two buttons call back into
 * MediationSdk, which owns the ad.
 */
#include "sdk/mediation/SandboxAdView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/mediation/MediationSdk.h"

namespace sdk::mediation {

namespace ui = engine::ui;

namespace {

// Both anchors and the pivot share one point, so the label keeps a fixed size and lines up with
// that fraction of its parent; 0.5 centres it.
ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                   float fontSize, engine::Vector2 anchor, engine::Vector2 size) {
    auto& go = parent.CreateChild(name);
    auto& rt = ui::RectTransformOf(go);
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    auto& label = go.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = {1, 1, 1, 1};
    label.alignment = ui::TextAnchor::MiddleCenter;
    return label;
}

// Placed like a label: at 0.9 across, a 120-wide button has 108 units left of its anchor point and
// 12 right of it.
ui::Button& AddButton(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                      engine::Vector2 size, engine::Color color) {
    auto& go = parent.CreateChild(name);
    auto& rt = ui::RectTransformOf(go);
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.sizeDelta = size;
    auto& image = go.AddComponent<ui::Image>();
    image.color = color;
    image.sprite = ui::Sprite::Shape(ui::UiShape::RoundedRectangle, 24);
    return go.AddComponent<ui::Button>();
}

}  // namespace

SandboxAdView& SandboxAdView::Create(const std::string& title, const std::string& adUnitId) {
    auto& root = engine::GameObject::Create("Sandbox Ad");
    // A scene load during the ad must not take the overlay away.
    engine::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.renderMode = ui::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kSortingOrder;
    root.AddComponent<ui::CanvasScaler>().matchWidthOrHeight = 0.5f;

    // Added first so that it lies beneath the labels and buttons, which are later siblings.
    auto& backdrop = root.CreateChild("Backdrop");
    ui::RectTransformOf(backdrop).Stretch();
    backdrop.AddComponent<ui::Image>().color = {0.06f, 0.07f, 0.12f, 0.96f};

    auto& view = root.AddComponent<SandboxAdView>();
    AddLabel(root, "Title", "Advertisement", 96, {0.5f, 0.78f}, {1000, 140});
    AddLabel(root, "AdUnit", title + "  -  " + adUnitId, 44, {0.5f, 0.71f}, {1000, 80});
    view.countdown = &AddLabel(root, "Countdown", "", 64, {0.5f, 0.62f}, {1000, 100});

    auto& click = AddButton(root, "ClickArea", {0.5f, 0.4f}, {820, 420}, {0.95f, 0.62f, 0.18f, 1});
    AddLabel(click.gameObject(), "Label", "Sandbox ad\ntap to learn more", 56, {0.5f, 0.5f}, {800, 400})
        .color = {0.1f, 0.08f, 0.05f, 1};
    // Captures nothing: the SDK finds the ad on screen itself, so the handler holds no reference
    // to the view.
    click.onClick.Subscribe([] { MediationSdk::ClickShownAd(); });
    view.clickArea = &click;

    auto& close = AddButton(root, "CloseButton", {0.9f, 0.94f}, {120, 120}, {1, 1, 1, 0.9f});
    AddLabel(close.gameObject(), "Label", "X", 64, {0.5f, 0.5f}, {120, 120}).color = {0.1f, 0.1f, 0.1f, 1};
    close.onClick.Subscribe([] { MediationSdk::CloseShownAd(); });
    view.closeButton = &close;
    return view;
}

void SandboxAdView::Refresh(int secondsLeft, bool canClose) {
    // Called each frame, but the values change rarely, so unchanged ones skip the UI work. Both
    // fields start at -1, which matches neither a seconds count nor a 0 or 1 flag, so the first
    // call goes through.
    if (secondsLeft == _shownSeconds && static_cast<int>(canClose) == _shownClosable) return;
    _shownSeconds = secondsLeft;
    _shownClosable = canClose;
    if (countdown)
        countdown->text = secondsLeft > 0 ? std::to_string(secondsLeft) + " s" : "Thanks for watching";
    if (closeButton) {
        closeButton->SetInteractable(canClose);
        closeButton->gameObject().SetActive(canClose);
    }
}

}  // namespace sdk::mediation
