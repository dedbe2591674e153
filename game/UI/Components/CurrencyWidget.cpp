/*
 * Shows the wallet count of one resource type and redraws it on wallet updates. Awake must run
 * before SetUserProfile, whose first draw already looks the count up by the key made there.
 */
#include "game/UI/Components/CurrencyWidget.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace UI::Components {

void CurrencyWidget::Awake() {
    _currency = ::Reward::ToString(resourceType);
}

void CurrencyWidget::SetUserProfile(com::velmoor::userprofile::UserProfile& userProfile) {
    // Leaves the earlier profile first, so its updates no longer redraw the widget.
    if (_userProfile) _userProfile->OnWalletUpdate.Unsubscribe(this, &CurrencyWidget::OnWalletUpdate);
    _userProfile = &userProfile;
    Draw();
    _userProfile->OnWalletUpdate.Subscribe(this, &CurrencyWidget::OnWalletUpdate);
}

void CurrencyWidget::OnDisable() {
    if (_userProfile) _userProfile->OnWalletUpdate.Unsubscribe(this, &CurrencyWidget::OnWalletUpdate);
}

void CurrencyWidget::Draw() {
    // Needs a profile: both callers, SetUserProfile and the wallet update, run with one set.
    if (auto* text = label.Get())
        text->SetText(fmt::format("{0}", _userProfile->GetCurrencyCount(_currency)));
}

}  // namespace UI::Components
