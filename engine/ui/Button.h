#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Tints of a button's states, multiplied into its target graphic's colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
};

// A clickable element: raises onClick when a press and a release land on it while it is
// interactable (its own flag and every canvas group above it). Its target graphic (the
// graphic on its own object unless set) shows the pressed and disabled tints.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Event<OwnedBy<Button>> onClick;

    bool IsInteractable() const { return interactable && _groupsAllow && isActiveAndEnabled(); }
    void SetInteractable(bool value) { interactable = value; }
    bool isPressed() const { return _pressed; }
    // What a click on it does: onClick, then the UI module's buttonClicked (a key that
    // stands for the button clicks it this way too). Nothing while not interactable.
    void Click();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    // Layout side: the canvas groups' verdict of the last layout; refreshes the tint.
    void ApplyGroupState(bool groupsInteractable);

private:
    void RefreshTint();

    bool _groupsAllow = true;
    bool _pressed = false;
    int _pressPointer = -1;
};

}  // namespace engine::ui
