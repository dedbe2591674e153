/*
 * Puts a reward's icon and amount into the widget, skipping a part whose reference is unset; an
 * amount of 50 reads "+50".
 */
#include "game/UI/Components/RewardWidget.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace UI::Components {

void RewardWidget::Draw(const ::Reward::RewardConfig& reward) {
    if (auto* image = icon.Get(); image && !reward.icon.empty()) image->SetSpriteName(reward.icon);
    if (auto* text = label.Get()) text->SetText(fmt::format("+{0}", reward.amount));
}

}  // namespace UI::Components
