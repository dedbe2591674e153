#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace UI::Game::Buttons {

// Desktop play: a key presses an on-screen button exactly when a click on the button's
// middle would: the button is interactable and nothing covers it there.
class KeyboardButton : public engine::Component {
public:
    const char* TypeName() const override { return "KeyboardButton"; }

    engine::Ref<engine::ui::Button> button;
    std::string key;  // lower-case SDL key name: "space", "escape", "r", "tab"

    void Update() override;

    // Whether a click at the middle of target would reach it now.
    static bool IsClickable(engine::ui::Button& target);
};

}  // namespace UI::Game::Buttons
