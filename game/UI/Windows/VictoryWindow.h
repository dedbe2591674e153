#pragma once
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/UI/Windows/BaseCameraWindow.h"

namespace UI::Windows {

// Shown after a win. Its buttons are wired only while it is shown, so a hidden window
// never reacts to a click.
class VictoryWindow : public BaseCameraWindow {
public:
    const char* TypeName() const override { return "VictoryWindow"; }

    engine::Ref<engine::ui::Button> nextLevelButton;
    engine::Ref<engine::ui::Button> restartLevelButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, engine::di::SignalBus& signalBus);

    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnNextClick();
    void OnRestartClick();

    engine::di::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Windows
