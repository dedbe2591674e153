#include "packages/engineextensions/CanvasAspectSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace com::velmoor::engineextensions {

void CanvasAspectSetter::Awake() {
    // Screen-space canvases cover the whole screen, so their pixel rectangle is the screen.
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>())
        scaler->matchWidthOrHeight = _targetAspect < aspect ? 1.0f : 0.0f;
}

}  // namespace com::velmoor::engineextensions
