#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/Skins/HeroSkinService.h"
#include "game/GameInput/IInputService.h"
#include "game/UI/Components/CurrencyWidget.h"
#include "game/UI/Windows/BaseCameraWindow.h"
#include "game/UI/Windows/SkinOffer.h"
#include "packages/ads/Runtime/Services/IAdsService.h"
#include "packages/userprofile/UserProfile.h"

namespace UI::Windows {

// The hero skins, opened from the in-level screen before the level starts. An owned skin is
// worn with a tap; any other is bought with coins, or the VIP one for a watched rewarded
// video. A tap on a skin the wallet cannot pay says so and changes nothing. While it is
// open the joystick is off, so keys and sticks that move its focus never walk the hero.
class SkinWindow : public BaseCameraWindow {
public:
    static constexpr const char* kVipPlacement = "restart_level";
    static constexpr const char* kTooFewCoinsText = "Not enough coins for this skin";
    static constexpr const char* kNoVideoText = "No video right now. Try again later";

    engine::Ref<engine::ui::Button> defaultSkinButton;
    engine::Ref<engine::ui::Button> vipSkinButton;  // the video offer of the VIP skin
    std::vector<engine::Ref<SkinOffer>> offers;
    engine::Ref<engine::ui::Text> statusLabel;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<Components::CurrencyWidget> currencyWidget;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera,
                   com::velmoor::ads::Runtime::Services::IAdsService& adsService,
                   ::Game::Skins::HeroSkinService& skinService,
                   com::velmoor::userprofile::UserProfile& userProfile,
                   GameInput::IInputService& inputService);

    void Start() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnDefaultSkinClick();
    void OnVipSkinClick();
    void OnVipResult(bool watched);
    void OnOfferClick(const SkinOffer& offer);
    void OnCloseClick();
    void Draw();
    void SetStatus(const char* text);
    const ::Game::Skins::HeroSkinConfig* VipSkin() const;

    com::velmoor::ads::Runtime::Services::IAdsService* _adsService = nullptr;
    ::Game::Skins::HeroSkinService* _skins = nullptr;
    com::velmoor::userprofile::UserProfile* _userProfile = nullptr;
    GameInput::IInputService* _inputService = nullptr;
    bool _joystickWasOn = false;  // the joystick's state when the window opened
};

}  // namespace UI::Windows
