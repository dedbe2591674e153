#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Infrastructure::Development {

// A band across the top of the screen with the validator's messages about a refused level
// change; the level stays visible and playable below it. It lives in the persistent scene
// until hidden, so a restart in between does not take it away, and it goes with its owner.
class ValidationMessagePanel {
public:
    static constexpr const char* kObjectName = "ValidationMessages";
    static constexpr int kSortingOrder = 150;  // above the game's windows

    ValidationMessagePanel() = default;
    ~ValidationMessagePanel() { Hide(); }
    ValidationMessagePanel(const ValidationMessagePanel&) = delete;
    ValidationMessagePanel& operator=(const ValidationMessagePanel&) = delete;

    // Shows (or replaces) the panel: a title line, then the messages.
    void Show(const std::string& title, const std::string& messages);
    void Hide();
    bool IsShown() const { return static_cast<bool>(_root); }
    // The text on screen; empty when hidden.
    std::string Text() const;

private:
    engine::Ref<engine::GameObject> _root;
};

}  // namespace Infrastructure::Development
