#pragma once
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/UI/Windows/BaseCameraWindow.h"

namespace UI::Windows {

// Shown after a loss. The no-thanks button restarts the level; the rewarded skip comes
// with the game screens.
class FailWindow : public BaseCameraWindow {
public:
    const char* TypeName() const override { return "FailWindow"; }

    engine::Ref<engine::ui::Button> noThanksButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, engine::di::SignalBus& signalBus);

    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnNoThanksClick();

    engine::di::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Windows
