#pragma once
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"

namespace Game::InteractiveObjects::Outline {

// Always visible: the ready colour at rest and during a capture, the captured colour
// while held.
class EndlessOutline : public BaseOutline {
public:
    void Default() override { Show(ready); }
    void ReadyToCapture() override { Show(ready); }
    void Captured() override { Show(captured); }
};

}  // namespace Game::InteractiveObjects::Outline
