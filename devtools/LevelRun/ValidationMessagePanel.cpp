/*
 * Builds the message panel from scratch at each Show and destroys it in Hide, with _root as the
 * one link to it; an empty _root means that nothing is shown.
 */
#include "devtools/LevelRun/ValidationMessagePanel.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Infrastructure::Development {

void ValidationMessagePanel::Show(const std::string& title, const std::string& messages) {
    // Replacing means removing the old object first; otherwise two panels would lie on top of each
    // other and _root would lose the first.
    Hide();
    auto& root = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(root);
    engine::ui::RectTransformOf(root);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    root.AddComponent<engine::ui::CanvasScaler>();

    // The upper part of the 1080 x 1920 reference screen.
    auto& band = root.CreateChild("Band");
    auto& bandRect = engine::ui::RectTransformOf(band);
    // From 0.55 to 1 of the height is the top 45 percent, 864 of the 1920 reference units.
    bandRect.anchorMin = {0, 0.55f};
    bandRect.anchorMax = {1, 1};
    bandRect.sizeDelta = {0, 0};
    band.AddComponent<engine::ui::Image>().color = {0.35f, 0.05f, 0.05f, 0.9f};

    auto& label = band.CreateChild("Messages");
    auto& labelRect = engine::ui::RectTransformOf(label);
    labelRect.Stretch();
    labelRect.sizeDelta = {-80, -80};
    auto& text = label.AddComponent<engine::ui::Text>();
    text.text = title + "\n\n" + messages;
    text.fontSize = 34;
    text.color = {1, 0.92f, 0.88f, 1};
    text.alignment = engine::ui::TextAnchor::UpperLeft;
    text.verticalOverflow = engine::ui::VerticalWrapMode::Truncate;
    _root = &root;
}

void ValidationMessagePanel::Hide() {
    // The reference may be empty, so hiding twice, or before any Show, does nothing.
    if (engine::GameObject* root = _root.Get()) engine::Destroy(root);
    _root = nullptr;
}

std::string ValidationMessagePanel::Text() const {
    engine::GameObject* root = _root.Get();
    auto* text = root ? root->GetComponentInChildren<engine::ui::Text>() : nullptr;
    // This is the whole string, including lines the label cuts off on screen.
    return text ? text->text : std::string();
}

}  // namespace Infrastructure::Development
