#pragma once
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"

namespace Game::InteractiveObjects::Outline {

// Visible only while a hero interacts with the object.
class SimpleOutline : public BaseOutline {
public:
    void Default() override {
        if (outlineComponent) outlineComponent->ResetOutline();
    }
    void ReadyToCapture() override { Show(ready); }
    void Captured() override { Show(captured); }
};

}  // namespace Game::InteractiveObjects::Outline
