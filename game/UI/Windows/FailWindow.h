#pragma once
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/UI/Components/NoThanksButton.h"
#include "game/UI/Windows/BaseCameraWindow.h"
#include "packages/ads/Runtime/Services/IAdsService.h"

namespace UI::Windows {

// Shown after a loss. Skip plays a rewarded ad and skips the level if it was watched, else
// restarts it; the no-thanks button turns up late and restarts the level.
class FailWindow : public BaseCameraWindow {
public:
    static constexpr float kNoThanksDelay = 3;  // seconds before the no-thanks button fades in
    static constexpr const char* kSkipPlacement = "restart_level";

    engine::Ref<engine::ui::Button> skipLevelButton;
    engine::Ref<Components::NoThanksButton> noThanksButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, engine::di::SignalBus& signalBus,
                   com::velmoor::ads::Runtime::Services::IAdsService& adsService);

    void Awake() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnSkipClick();
    void OnRewardedResult(bool watched);
    void OnNoThanksClick();

    engine::di::SignalBus* _signalBus = nullptr;
    com::velmoor::ads::Runtime::Services::IAdsService* _adsService = nullptr;
};

}  // namespace UI::Windows
