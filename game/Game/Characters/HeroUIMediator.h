#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Characters/HeroUI.h"
#include "game/Game/Characters/ObjectCapture.h"

namespace Game::Characters {

// Drives the overhead ring from the hero's capture: it fills from empty to full over the
// capture delay and goes away when the capture completes or is lost.
class HeroUIMediator : public engine::Component {
public:
    engine::Ref<HeroUI> ui;
    engine::Ref<ObjectCapture> objectCapture;

    void Start() override;
    void OnDestroy() override;

private:
    using BaseHold = InteractiveObjects::Hold::BaseHold;

    void OnCaptureStart(HeroRoot* hero, BaseHold* hold, float captureTime);
    void OnCaptureEnd(HeroRoot* hero, BaseHold* hold);
    void ShowRing(float value, float duration);
    void HideRing();
    ::UI::Components::RadialProgress* Ring() const;

    engine::Ref<ObjectCapture> _subscribedCapture;
};

}  // namespace Game::Characters
