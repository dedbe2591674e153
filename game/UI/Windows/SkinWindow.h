#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Windows/BaseCameraWindow.h"
#include "packages/ads/Runtime/Services/IAdsService.h"

namespace UI::Windows {

// The skin offer: the default skin, or the VIP one for a rewarded ad. Nothing opens it
// yet (it has no window path) and no skin is granted; it only logs the choice.
class SkinWindow : public BaseCameraWindow {
public:
    static constexpr const char* kVipPlacement = "restart_level";

    engine::Ref<engine::ui::Button> defaultSkinButton;
    engine::Ref<engine::ui::Button> vipSkinButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera,
                   com::velmoor::ads::Runtime::Services::IAdsService& adsService);

    void Start() override;

private:
    void OnDefaultSkinClick();
    void OnVipSkinClick();

    com::velmoor::ads::Runtime::Services::IAdsService* _adsService = nullptr;
};

}  // namespace UI::Windows
