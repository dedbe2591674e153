/*
 * Lets the player buy, wear or earn skins: a click changes the skin service, and Draw then
 * repaints every row from it. The row, default and video handlers are subscribed once in Start,
 * while the close button is subscribed by Show and released by Hide. The video path is
 * asynchronous: OnVipSkinClick only asks for the video, and OnVipResult grants the skin and
 * redraws when the answer comes. While the window is shown the joystick is switched off.
 */
#include "game/UI/Windows/SkinWindow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Register.h"

namespace UI::Windows {

using com::velmoor::ads::Runtime::Services::IAdsService;
using com::velmoor::windows::Runtime::Windows::IWindowService;
using ::Game::Skins::SkinPurchase;

void SkinWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                           IAdsService& adsService, ::Game::Skins::HeroSkinService& skinService,
                           com::velmoor::userprofile::UserProfile& userProfile,
                           GameInput::IInputService& inputService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _adsService = &adsService;
    _skins = &skinService;
    _userProfile = &userProfile;
    _inputService = &inputService;
}

// The default and video buttons keep their own handlers; every other row buys or wears.
void SkinWindow::Start() {
    engine::ui::Button* defaultButton = defaultSkinButton.Get();
    engine::ui::Button* vipButton = vipSkinButton.Get();
    if (defaultButton) defaultButton->onClick.Subscribe(this, &SkinWindow::OnDefaultSkinClick);
    if (vipButton) vipButton->onClick.Subscribe(this, &SkinWindow::OnVipSkinClick);
    for (const auto& ref : offers) {
        SkinOffer* offer = ref.Get();
        engine::ui::Button* button = offer ? offer->button.Get() : nullptr;
        // A row may hold the same button as one of these two; subscribing it again would run two
        // handlers for one click.
        if (!button || button == defaultButton || button == vipButton) continue;
        // The handler holds a Ref and not the bare pointer, so a click after the row is gone finds
        // null and does nothing.
        engine::Ref<SkinOffer> row(offer);
        button->onClick.Subscribe(*this, [this, row] {
            if (const SkinOffer* o = row.Get()) OnOfferClick(*o);
        });
    }
}

engine::Task<> SkinWindow::Show() {
    if (_inputService) {
        // Remembered so that Hide switches the joystick back on only if it was on before; it has
        // to be read before the next line turns it off.
        _joystickWasOn = _inputService->Joystick().IsActive();
        _inputService->EnableJoystick(false);
    }
    if (auto* widget = currencyWidget.Get(); widget && _userProfile) widget->SetUserProfile(*_userProfile);
    if (auto* b = closeButton.Get()) b->onClick.Subscribe(this, &SkinWindow::OnCloseClick);
    // Clears the message left from the last time the window was open.
    SetStatus("");
    Draw();
    return BaseWindow::Show();
}

engine::Task<> SkinWindow::Hide() {
    if (auto* b = closeButton.Get()) b->onClick.Unsubscribe(this, &SkinWindow::OnCloseClick);
    if (_inputService && _joystickWasOn) _inputService->EnableJoystick(true);
    return BaseWindow::Hide();
}

void SkinWindow::OnDefaultSkinClick() {
    // With no default skin in the catalogue, the choice stays as it is.
    if (_skins && _skins->Catalog().Default()) _skins->Choose(_skins->Catalog().Default()->id);
    engine::Log::Info("default skin add");
    SetStatus("");
    Draw();
}

void SkinWindow::OnVipSkinClick() {
    // The answer may come after the video covered the screen for a while: it reaches the
    // window only if the window is still there.
    engine::Ref<SkinWindow> self(this);
    // Returns at once, before the outcome is known, so nothing is granted or redrawn here.
    _adsService->ShowRewarded(kVipPlacement, [self](bool watched) {
        if (SkinWindow* window = self.Get()) window->OnVipResult(watched);
    });
}

void SkinWindow::OnVipResult(bool watched) {
    const ::Game::Skins::HeroSkinConfig* vip = VipSkin();
    // Grants only for a watched video and only if the catalogue has a VIP skin. Otherwise
    // ownership stays as it was, and an unwatched video leaves a message in the status line.
    if (watched && vip && _skins) _skins->GrantForVideo(vip->id);
    engine::Log::Info(watched ? "vip and default skin add" : "default skin add");
    SetStatus(watched ? "" : kNoVideoText);
    Draw();
}

void SkinWindow::OnOfferClick(const SkinOffer& offer) {
    if (!_skins) return;
    // Ownership is tested first, so clicking an owned skin wears it and never reaches the
    // purchase, VIP skins included.
    if (_skins->Owns(offer.skinId)) {
        _skins->Choose(offer.skinId);
        SetStatus("");
    } else {
        const ::Game::Skins::HeroSkinConfig* skin = _skins->Catalog().Find(offer.skinId);
        // A VIP skin is earned by video and not bought. This path leaves without a redraw because
        // OnVipResult does it once the answer arrives.
        if (skin && skin->vip) return OnVipSkinClick();
        const SkinPurchase result = _skins->Buy(offer.skinId);
        // Only a lack of coins gets a message; every other result clears the line.
        SetStatus(result == SkinPurchase::TooFewCoins ? kTooFewCoinsText : "");
    }
    Draw();
}

void SkinWindow::OnCloseClick() {
    _windowService->HideTopWindow().Forget();
}

void SkinWindow::Draw() {
    if (!_skins) return;
    // All rows are redrawn, not just the clicked one: wearing a skin takes the mark off another
    // row, and spending coins can change which prices are within reach.
    for (const auto& ref : offers)
        if (SkinOffer* offer = ref.Get()) offer->Draw(*_skins);
}

void SkinWindow::SetStatus(const char* text) {
    if (auto* label = statusLabel.Get()) label->SetText(text);
}

// Gives the first VIP skin in catalogue order, or null if there is none; a second one would never
// be reached here. Empty entries are skipped. The catalogue keeps ownership, so the pointer must
// not be deleted or held beyond the catalogue entry's life.
const ::Game::Skins::HeroSkinConfig* SkinWindow::VipSkin() const {
    if (!_skins) return nullptr;
    for (const auto& skin : _skins->Catalog().skins)
        if (skin && skin->vip) return skin.get();
    return nullptr;
}

DI_REGISTER(SkinWindow);

namespace {
using engine::Propose;
const engine::ComponentRegistration<SkinWindow> kSkin("SkinWindow", [](auto& type) {
    type.Reference("defaultSkinButton", &SkinWindow::defaultSkinButton, Propose::None);
    type.Reference("vipSkinButton", &SkinWindow::vipSkinButton, Propose::None);
    type.Reference("offers", &SkinWindow::offers, Propose::SelfOrDescendants);
    // The Optional parts may be left unset: SetStatus, Show and Hide test each before using it,
    // and the window then works without a status line, close button or coin display.
    type.Reference("statusLabel", &SkinWindow::statusLabel, Propose::None).Optional();
    type.Reference("closeButton", &SkinWindow::closeButton, Propose::None).Optional();
    type.Reference("currencyWidget", &SkinWindow::currencyWidget, Propose::SelfOrDescendants).Optional();
});
}  // namespace

}  // namespace UI::Windows
