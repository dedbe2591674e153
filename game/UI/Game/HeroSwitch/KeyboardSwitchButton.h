#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace UI::Game::HeroSwitch {

// Desktop play: a key presses the button, when the button could be pressed by hand.
class KeyboardSwitchButton : public engine::Component {
public:
    const char* TypeName() const override { return "KeyboardSwitchButton"; }

    engine::Ref<engine::ui::Button> button;
    std::string key = "tab";

    void Update() override;
};

}  // namespace UI::Game::HeroSwitch
