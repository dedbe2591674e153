#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"

namespace engine::ui {

class Canvas;

// Moves a focus between the buttons of the open window, so every window can be used
// without a pointer. The open window is the topmost canvas that takes a pointer at the
// middle of the screen (a window's shade or panel does; the HUD does not) and holds at
// least one button a click can reach; its buttons are found anew whenever asked, so a
// window needs nothing to take part. The focus starts on the first button in reading
// order (top to bottom, then left to right), moves to the nearest button in a direction,
// and pressing it raises the button's onClick exactly when a click on its middle would.
//
// Input: the d-pad or the arrow keys move, the gamepad's A or Enter press. The ring around
// the focused button is drawn on top of the UI while the last input came from the keys or
// a gamepad; a touch or click hides it.
class FocusNavigator : public EngineModule {
public:
    static FocusNavigator& Get() { return Engine::Current()->GetOrAddModule<FocusNavigator>(); }
    static FocusNavigator* Find() {
        return Engine::Current() ? Engine::Current()->GetModule<FocusNavigator>() : nullptr;
    }

    enum class Direction { Up, Down, Left, Right };

    FocusNavigator();

    Color ringColor{1.0f, 0.83f, 0.29f, 1};
    // Ring thickness and its gap around the button, as fractions of the screen height.
    float ringThickness = 0.005f;
    float ringGap = 0.006f;

    // The open window's reachable buttons in reading order (empty without an open window).
    const std::vector<Button*>& WindowButtons();
    // The focused button of the open window, or nullptr.
    Button* Focused();
    // Puts the focus on a button of the open window (a window may pick its first focus).
    void SetFocused(Button& button) { _focused = Ref<Button>(&button); }
    // Moves the focus to the nearest button in that direction; false when there is none.
    bool Move(Direction direction);
    // Clicks the focused button; false when there is none or a click could not reach it.
    bool PressFocused();
    bool ringVisible();

    // Adds the ring around the focused button to a frame's UI quads.
    void DrawRing(UiDrawList& list);

private:
    void OnInput(const input::InputEvent& e);
    // The same on the current layout.
    const std::vector<Button*>& CollectButtons();
    Button* FocusedInLayout();

    std::vector<Button*> _buttons;
    std::vector<std::pair<int, Button*>> _rows;  // row index per button, while sorting
    Ref<Button> _focused;
    ScopedConnection _keys, _pads;
};

}  // namespace engine::ui
