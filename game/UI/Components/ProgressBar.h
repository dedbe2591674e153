#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/UI/Components/ILevelProgressMediator.h"

namespace UI::Components {

// A filled image that follows a progress source.
class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fill;

    // Starts empty and follows the mediator until Dispose (or until the bar is destroyed).
    void Initialize(ILevelProgressMediator& progressMediator);
    // Not clamped: the image draws at most full.
    void SetProgressValue(float value);
    void Dispose();

    void OnDestroy() override { Dispose(); }

private:
    ILevelProgressMediator* _progressMediator = nullptr;
};

}  // namespace UI::Components
