/*
 * Builds and restyles the small hint on a HUD button. Build creates a hidden root with an image
 * and a label and keeps references to them; it must run before Show, which otherwise returns at
 * once. Show picks the name for the device, turns it into a label through KeyLabel or PadLabel,
 * then sets shape, colours and width. The last device and the label's text act as a cache that
 * skips restyling when nothing changed.
 */
#include "game/UI/Game/Buttons/InputHintBadge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/ui/DeclaredText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace UI::Game::Buttons {

using engine::Color;
using engine::input::InputDevice;
using engine::ui::UiShape;

namespace {

constexpr float kHeight = 64;  // canvas units
const Color kKeycap{0.95f, 0.95f, 0.95f, 1};
const Color kKeycapText{0.11f, 0.17f, 0.27f, 1};
const Color kPill{0.11f, 0.17f, 0.27f, 1};
const Color kWhite{1, 1, 1, 1};

// The usual colours of a pad's face buttons.
std::optional<Color> FaceColor(std::string_view button) {
    // Names match exactly and in lower case, so "a" finds green and "A" finds nothing.
    static const std::array<std::pair<std::string_view, Color>, 4> kFaces{{
        {"a", {0.24f, 0.69f, 0.26f, 1}},
        {"b", {0.90f, 0.22f, 0.21f, 1}},
        {"x", {0.12f, 0.53f, 0.90f, 1}},
        {"y", {0.99f, 0.85f, 0.21f, 1}},
    }};
    for (const auto& [name, color] : kFaces)
        if (name == button) return color;
    return std::nullopt;
}

// Key names a keyboard of another language prints in its own words ("Espacio", "Leertaste").
const engine::ui::DeclaredText kSpaceKey{"Space"};
const engine::ui::DeclaredText kEnterKey{"Enter"};

// Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped,
// so a two-byte "é" counts once.
size_t CharacterCount(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string Capitalized(std::string_view name) {
    std::string label(name);
    std::replace(label.begin(), label.end(), '_', ' ');
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF. Just the first byte is raised: "page_up" becomes "Page up".
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

}  // namespace

std::string InputHintBadge::KeyLabel(std::string_view key) {
    if (key == "escape") return "Esc";
    if (key == "return") return kEnterKey.str();
    if (key == "space") return kSpaceKey.str();
    return Capitalized(key);
}

std::string InputHintBadge::PadLabel(std::string_view button) {
    if (FaceColor(button)) {
        std::string label(button);
        // Indexing is valid here because a match in FaceColor means the name is not empty.
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        return label;
    }
    return Capitalized(button);
}

void InputHintBadge::Build(engine::GameObject& button) {
    auto& root = button.CreateChild("InputHint");
    auto& rt = engine::ui::RectTransformOf(root);
    rt.anchorMin = rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0.5f};
    // The pivot is the centre, so the centre lies 64 * 0.3 = 19.2 units in from the corner. Half
    // the height is 32, which leaves the badge 12.8 units over the button's lower edge.
    rt.anchoredPosition = {-kHeight * 0.3f, kHeight * 0.3f};
    auto& image = root.AddComponent<engine::ui::Image>();
    // The image and the label both give up raycasts, so a press on the badge still reaches the
    // button beneath.
    image.raycastTarget = false;
    auto& labelObject = root.CreateChild("Label");
    engine::ui::RectTransformOf(labelObject).Stretch();
    auto& label = labelObject.AddComponent<engine::ui::Text>();
    label.raycastTarget = false;
    label.fontSize = 38;
    label.alignment = engine::ui::TextAnchor::MiddleCenter;
    label.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    root.SetActive(false);
    _root = engine::Ref<engine::GameObject>(&root);
    _image = engine::Ref<engine::ui::Image>(&image);
    _label = engine::Ref<engine::ui::Text>(&label);
}

void InputHintBadge::Show(InputDevice device, std::string_view key, std::string_view padButton) {
    engine::GameObject* root = _root.Get();
    engine::ui::Image* image = _image.Get();
    engine::ui::Text* label = _label.Get();
    if (!root || !image || !label) return;
    // Any device other than keyboard or gamepad gets an empty name, which hides the badge below.
    const std::string_view name = device == InputDevice::Keyboard  ? key
                                  : device == InputDevice::Gamepad ? padButton
                                                                   : std::string_view();
    root->SetActive(!name.empty());
    if (name.empty()) return;
    const std::string text = device == InputDevice::Keyboard ? KeyLabel(name) : PadLabel(name);
    // This check comes after SetActive, so a hidden badge with an unchanged hint still reappears.
    // The device is compared too, because key "a" and pad button "a" both read "A" but look
    // different. _device starts as Pointer, so the first hint is always styled.
    if (label->text == text && _device == device) return;
    label->text = text;
    _device = device;
    auto& rt = engine::ui::RectTransformOf(*root);
    const std::optional<Color> face = device == InputDevice::Gamepad ? FaceColor(name) : std::nullopt;
    if (face) {
        image->sprite = engine::ui::Sprite::Shape(UiShape::Circle);
        image->color = *face;
        label->color = kWhite;
        rt.sizeDelta = {kHeight, kHeight};
        return;
    }
    image->sprite = engine::ui::Sprite::Shape(UiShape::RoundedRectangle, 14);
    image->color = device == InputDevice::Keyboard ? kKeycap : kPill;
    label->color = device == InputDevice::Keyboard ? kKeycapText : kWhite;
    // Measured on the shown text, which can differ from the text that was set. Three characters
    // give 24 * 3 + 28 = 100 units; one gives 52, raised to 64 so the badge is never narrower than
    // tall.
    rt.sizeDelta = {std::max(kHeight, 24.0f * static_cast<float>(CharacterCount(label->ShownText())) + 28),
                    kHeight};
}

bool InputHintBadge::isShown() const {
    engine::GameObject* root = _root.Get();
    return root && root->activeSelf();
}

std::string InputHintBadge::text() const {
    engine::ui::Text* label = _label.Get();
    return label ? label->text : std::string();
}

}  // namespace UI::Game::Buttons
