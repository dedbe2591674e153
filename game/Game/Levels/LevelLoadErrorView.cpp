/*
 * Logs the failure and builds a stretched, nearly opaque panel with the reason in its middle, all
 * in code, so that no prefab has to load after a level has just failed to.
 */
#include "game/Game/Levels/LevelLoadErrorView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DeclaredText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::Levels {
namespace {

// The reason stays as the loader wrote it: it names files and fields.
const engine::ui::DeclaredText kMessageText{"The level could not be loaded.\n\n{0}"};

}  // namespace

void LevelLoadErrorView::Show(const std::string& message) {
    engine::Log::Error("The level could not be loaded: {}", message);
    // No reference to the root is kept, so a second call would build a second panel.
    auto& root = engine::GameObject::Create(kObjectName);
    engine::ui::RectTransformOf(root);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = 100;
    root.AddComponent<engine::ui::CanvasScaler>();
    auto& panel = root.CreateChild("Panel");
    engine::ui::RectTransformOf(panel).Stretch();
    panel.AddComponent<engine::ui::Image>().color = {0.1f, 0.05f, 0.05f, 0.92f};
    auto& label = panel.CreateChild("Message");
    auto& rect = engine::ui::RectTransformOf(label);
    rect.Stretch();
    // On a stretched rect this is added to the parent's size: a canvas of 1080 by 1920 leaves 960
    // by 1520 for the text.
    rect.sizeDelta = {-120, -400};
    auto& text = label.AddComponent<engine::ui::Text>();
    text.SetFormat(kMessageText.str(), {message});
    text.fontSize = 44;
    text.color = {1, 0.85f, 0.8f, 1};
    text.alignment = engine::ui::TextAnchor::MiddleCenter;
}

}  // namespace Game::Levels
