#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Reward/RewardConfig.h"

namespace UI::Components {

// A reward as the player sees it: its icon and "+amount".
class RewardWidget : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> label;
    // Where something flying out of the reward should start.
    engine::Ref<engine::Transform> startedPoint;

    engine::Transform* StartedPoint() const { return startedPoint.Get(); }

    // A reward without an icon keeps the one the widget was made with.
    void Draw(const ::Reward::RewardConfig& reward);
};

}  // namespace UI::Components
