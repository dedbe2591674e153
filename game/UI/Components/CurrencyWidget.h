#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/Reward/GameResourceType.h"
#include "packages/userprofile/UserProfile.h"

namespace UI::Components {

// The wallet count of one currency, redrawn whenever the wallet changes.
class CurrencyWidget : public engine::Component {
public:
    ::Reward::GameResourceType resourceType = ::Reward::GameResourceType::Coins;
    engine::Ref<engine::ui::Text> label;
    // Where something flying into the wallet should land.
    engine::Ref<engine::Transform> targetPoint;

    engine::Transform* TargetPoint() const { return targetPoint.Get(); }

    // Follows this profile from now on, and only this one.
    void SetUserProfile(com::velmoor::userprofile::UserProfile& userProfile);

    void Awake() override;
    void OnDisable() override;

private:
    void Draw();
    void OnWalletUpdate() { Draw(); }

    com::velmoor::userprofile::UserProfile* _userProfile = nullptr;
    std::string _currency;  // the wallet key of resourceType
};

}  // namespace UI::Components
