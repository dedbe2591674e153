#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Game/Buttons/InputHintBadge.h"

namespace UI::Game::Buttons {

// Desktop play: a key or a gamepad button presses an on-screen button exactly when a
// click on the button's middle would: the button is interactable and nothing covers it
// there. While the last input came from the keys or a gamepad, a badge on the button
// names what presses it; a touch or click hides it.
class KeyboardButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    std::string key;        // lower-case SDL key name: "space", "escape", "r", "tab"
    std::string padButton;  // SDL game-controller button name: "a", "b", "start", "back"

    void Start() override;
    void Update() override;

    const InputHintBadge& hint() const { return _hint; }

    // Whether a click at the middle of target would reach it now.
    static bool IsClickable(engine::ui::Button& target);

private:
    void RefreshHint(engine::ui::Button& target);

    InputHintBadge _hint;
};

}  // namespace UI::Game::Buttons
