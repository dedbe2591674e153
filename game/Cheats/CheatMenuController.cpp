/*
 * Builds a tree from the cheats' slash-separated paths and shows one level of it at a time as
 * buttons. Taps on the activator only change a counter and a flag; Update then draws the current
 * level each frame while the flag is set. A button press moves _currentItems to another level or
 * calls the cheat's method, and the next Update shows the result. Buttons are made on demand and
 * cached by name, so closing must empty both the container and the cache.
 */
#include "game/Cheats/CheatMenuController.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Cheats {

namespace {

constexpr float kButtonGap = 10;
constexpr float kLabelSize = 22;
constexpr const char* kLabelFont = "Arial.ttf";

// The segments of a menu path, in order.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> segments;
    std::string::size_type begin = 0;
    while (true) {
        const auto end = path.find('/', begin);
        // For "Menu/Test" the first pass takes 4 characters from 0, the second starts at 5. There
        // end is npos, and substr cuts the oversized count at the end of the string. An empty path
        // gives one empty segment.
        segments.push_back(path.substr(begin, end - begin));
        if (end == std::string::npos) return segments;
        begin = end + 1;
    }
}

}  // namespace

// The tree comes first, so a tap finds its items ready as soon as the subscription exists.
void CheatMenuController::Awake() {
    BuildTree(CheatItems::All());
    _canvasTransform = &engine::ui::RectTransformOf(gameObject());
    engine::DontDestroyOnLoad(gameObject());
    if (cheatActivator) {
        cheatActivator->OnClick.Subscribe(this, &CheatMenuController::OnActivatorClick);
        _subscribed = true;
    }
}

void CheatMenuController::OnDestroy() {
    // The activator may be gone before this component, so the reference is tested again and not
    // just the flag.
    if (_subscribed && cheatActivator)
        cheatActivator->OnClick.Unsubscribe(this, &CheatMenuController::OnActivatorClick);
    _subscribed = false;
}

void CheatMenuController::BuildTree(std::span<const CheatItem> cheats) {
    ClearButtons();
    _allItems.clear();
    for (const CheatItem& cheat : cheats) {
        const std::vector<std::string> segments = Split(cheat.item.MenuItem);
        Items* level = &_allItems;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // With several of one name the last one takes the new child.
            auto found = std::find_if(level->rbegin(), level->rend(),
                                      [&](const auto& item) { return item->Name == segments[i]; });
            OneItem* item = nullptr;
            if (found != level->rend()) {
                item = found->get();
            } else {
                // Nodes live on the heap, so the pointers item and level stay good when a vector
                // grows. "Menu/Restart" after "Menu/Test" finds the node "Menu" and adds only
                // "Restart" below it.
                level->push_back(std::make_unique<OneItem>());
                item = level->back().get();
                item->Name = segments[i];
            }
            // Only the last segment carries the method; the ones before it are just steps on the
            // way.
            if (i + 1 == segments.size()) item->Method = cheat.method;
            level = &item->Parents;
        }
    }
    // Clearing the tree freed the nodes that _currentItems may have pointed into, so it has to
    // return to the root before anything reads it.
    _currentItems = &_allItems;
}

std::vector<std::string> CheatMenuController::CurrentItemNames() const {
    std::vector<std::string> names;
    for (const auto& item : *_currentItems) names.push_back(item->Name);
    return names;
}

void CheatMenuController::OnActivatorClick() {
    ++_currentCount;
    if (_currentCount == OpenCount) _isEnabled = true;
    // The count runs 1 to 6: at 5 the menu opens, at 6 it closes and the count restarts at 0, so
    // the next opening takes five taps again.
    if (_currentCount > OpenCount) {
        _isEnabled = false;
        _currentCount = 0;
        ClearButtons();
    }
}

void CheatMenuController::Update() {
    if (_isEnabled) ShowCurrentItems();
}

void CheatMenuController::ShowCurrentItems() {
    if (!itemsContainer) return;
    for (auto& stored : _buttonsStorage) {
        engine::GameObject* button = stored.second.Get();
        // A stored reference can be empty once its object is destroyed; the loop below then makes
        // a new button under the same name.
        if (!button) continue;
        const std::string& name = stored.first;
        const bool shown = std::any_of(_currentItems->begin(), _currentItems->end(),
                                       [&](const auto& item) { return item->Name == name; });
        button->SetActive(shown);
    }
    const engine::Vector2 size(_width, _height);
    float y = 0;
    for (const auto& item : *_currentItems) {
        auto stored = _buttonsStorage.find(item->Name);
        if (stored == _buttonsStorage.end() || !stored->second)
            _buttonsStorage[item->Name] = &CreateButton(*itemsContainer, {_left, y}, size, item->Name);
        // Steps down by 90 with the default height of 80: items sit at 0, -90, -180.
        y -= _height + kButtonGap;
    }
    // The root has nothing to go back to. A back button kept from a deeper level was hidden by the
    // loop above, unless an item bears its name.
    if (_currentItems == &_allItems) return;
    auto stored = _buttonsStorage.find(backButton);
    if (stored == _buttonsStorage.end() || !stored->second)
        _buttonsStorage[backButton] = &CreateButton(*itemsContainer, {_left, y}, size, backButton);
    engine::GameObject& back = *_buttonsStorage[backButton];
    back.SetActive(true);
    back.transform().SetAsLastSibling();
    // Placed anew each time because levels differ in length: after two items it belongs at -180,
    // after five at -450.
    engine::ui::RectTransformOf(back).anchoredPosition = {_left, y};
}

void CheatMenuController::ButtonHandler(const std::string& name) {
    if (name == backButton) {
        // Goes straight to the root, however deep the shown level is.
        _currentItems = &_allItems;
        return;
    }
    // Methods may be called for several items of one name; a node with children stops
    // the scan, since the shown level changes under it.
    for (const auto& item : *_currentItems) {
        if (item->Name != name) continue;
        if (!item->Parents.empty()) {
            _currentItems = &item->Parents;
            return;
        }
        if (item->Method) item->Method();
    }
}

void CheatMenuController::ClearButtons() {
    if (itemsContainer) {
        for (const auto& child : itemsContainer->gameObject().children()) engine::Destroy(*child);
    }
    _buttonsStorage.clear();
}

engine::GameObject& CheatMenuController::CreateButton(engine::Transform& parent, engine::Vector2 position,
                                                      engine::Vector2 size, const std::string& label) {
    engine::GameObject& go = parent.gameObject().CreateChild("CheatButton");
    auto& rect = engine::ui::RectTransformOf(go);
    // Anchored and pivoted at the top left corner, so a negative y moves a button down from the
    // container's top.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    auto& image = go.AddComponent<engine::ui::Image>();
    image.color = {1, 1, 1, 0.7f};
    auto& button = go.AddComponent<engine::ui::Button>();
    button.targetGraphic = &image;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;

    engine::GameObject& labelObject = go.CreateChild("CheatLabel");
    engine::ui::RectTransformOf(labelObject).Stretch();
    auto& text = labelObject.AddComponent<engine::ui::Text>();
    text.text = label;
    text.color = {0, 0, 0, 1};
    text.SetFontName(kLabelFont);
    text.fontSize = kLabelSize;
    text.alignment = engine::ui::TextAnchor::MiddleCenter;

    // The label is copied: the handler must not reach into a button that a close destroys.
    button.onClick.Subscribe(*this, [this, label] { ButtonHandler(label); });
    go.transform().SetLocalScale(engine::Vector3(1));
    auto& layout = go.AddComponent<engine::ui::LayoutElement>();
    layout.preferredWidth = size.x;
    layout.preferredHeight = size.y;
    return go;
}

}  // namespace Cheats
