#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI::Game::Buttons {

// The small badge on a HUD button that names the key or gamepad button pressing it: a
// keycap ("Tab", "Esc") for the keys, a coloured face button ("A") or a dark pill
// ("Start") for a gamepad. It sits on the button's lower right corner and takes no hits.
class InputHintBadge {
public:
    // Builds the badge as a hidden child of the button's object.
    void Build(engine::GameObject& button);
    // Shows the hint for that device (nothing for pointers or an empty name).
    void Show(engine::input::InputDevice device, std::string_view key, std::string_view padButton);
    bool isShown() const;
    std::string text() const;

    // What the badge reads for a key or a gamepad button name ("escape" -> "Esc", "a" -> "A").
    static std::string KeyLabel(std::string_view key);
    static std::string PadLabel(std::string_view button);

private:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _label;
    engine::input::InputDevice _device = engine::input::InputDevice::Pointer;
};

}  // namespace UI::Game::Buttons
