#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace UI::Game::Stars {

// One star of the HUD's star row.
class ProgressBarStar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> star;

    // Pops up a little, then shrinks away while fading out.
    void Hide();
    // Grows back while fading in.
    void Show();
};

}  // namespace UI::Game::Stars
