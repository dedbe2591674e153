#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Game/Services/IPauseService.h"
#include "game/UI/Windows/BaseCameraWindow.h"

namespace UI::Windows {

// Pauses the game while it is open; resume closes it and lets the game run again.
class PauseWindow : public BaseCameraWindow {
public:
    const char* TypeName() const override { return "PauseWindow"; }

    engine::Ref<engine::ui::Button> resumeButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, ::Game::Services::IPauseService& pauseService);

    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnResumeClick();
    engine::Task<> Resume();

    ::Game::Services::IPauseService* _pauseService = nullptr;
};

}  // namespace UI::Windows
