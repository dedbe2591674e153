#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/Cheats/CheatActivator.h"
#include "game/Cheats/GameMenuCheatItem.h"

namespace Cheats {

// The testers' menu: a tree of buttons built from the declared cheats. Five taps of the
// hot spot open it, the sixth closes it (and drops its buttons); the level shown last is
// shown again at the next opening. The panel is made once and outlives every scene.
class CheatMenuController : public engine::Component {
public:
    // One button of the tree. Parents holds the item's children; Method is empty for an
    // inner node.
    struct OneItem {
        std::string Name;
        std::vector<std::unique_ptr<OneItem>> Parents;
        void (*Method)() = nullptr;
    };

    static constexpr int OpenCount = 5;

    engine::Ref<engine::Transform> itemsContainer;
    engine::Ref<CheatActivator> cheatActivator;
    std::string backButton = "<<";

    bool IsEnabled() const { return _isEnabled; }
    // The items of the level shown now.
    std::vector<std::string> CurrentItemNames() const;
    const std::map<std::string, engine::Ref<engine::GameObject>>& Buttons() const { return _buttonsStorage; }

    // Builds the tree from these cheats in their order, replacing the one it had and its
    // buttons; the controller builds it from every declared cheat when it is created.
    void BuildTree(std::span<const CheatItem> cheats);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    using Items = std::vector<std::unique_ptr<OneItem>>;

    void OnActivatorClick();
    void ShowCurrentItems();
    void ButtonHandler(const std::string& name);
    void ClearButtons();
    engine::GameObject& CreateButton(engine::Transform& parent, engine::Vector2 position,
                                     engine::Vector2 size, const std::string& label);

    Items _allItems;
    Items* _currentItems = &_allItems;
    engine::Ref<engine::ui::RectTransform> _canvasTransform;
    float _width = 260;
    float _height = 80;
    float _left = 20;
    int _currentCount = 0;
    bool _isEnabled = false;
    std::map<std::string, engine::Ref<engine::GameObject>> _buttonsStorage;
    bool _subscribed = false;
};

}  // namespace Cheats
