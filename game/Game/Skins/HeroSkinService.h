#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/di/Register.h"
#include "game/Game/Skins/HeroSkinsConfig.h"
#include "game/Infrastructure/UserProfile/HeroSkinsData.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"

namespace Game::Skins {

// How a purchase ended. Only Bought changes anything.
enum class SkinPurchase { Bought, AlreadyOwned, TooFewCoins, NeedsVideo, UnknownSkin };

// The player's hero skins: which are owned, which one the heroes wear, and buying them.
// A purchase takes the coins and grants the skin in one save point, so a game killed at
// any moment of it keeps both or neither. It lives in the application context and asks
// for its record when it is made, so the record is registered (and saved, and reset with
// the rest of the progress) from the start of every run.
class HeroSkinService {
public:
    DI_INJECT(HeroSkinService(com::velmoor::userprofile::UserProfile& profile,
                              com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer,
                              HeroSkinsConfig& config));

    const HeroSkinsConfig& Catalog() const { return _config; }

    // The default skin is always owned; an id the catalogue does not list never is.
    bool Owns(const std::string& skinId) const;
    bool CanAfford(const HeroSkinConfig& skin) const;
    // The chosen skin, or the default one when the saved choice is unknown or not owned.
    // Null only for an empty catalogue.
    const HeroSkinConfig* ChosenSkin() const;

    // Pays the price and grants and wears the skin, saved at once as one save point.
    SkinPurchase Buy(const std::string& skinId);
    // Grants and wears a VIP skin for a watched video, saved at once. False for an unknown
    // or non-VIP id.
    bool GrantForVideo(const std::string& skinId);
    // Wears an owned skin; reaches the disk with the next save. False when it is not owned.
    bool Choose(const std::string& skinId);

    // Raised after anything above changed what is owned or worn.
    engine::Event<engine::OwnedBy<HeroSkinService>> OnSkinsChange;

private:
    static constexpr const char* kCurrency = "Coins";
    void Grant(const HeroSkinConfig& skin);

    com::velmoor::userprofile::UserProfile& _profile;
    com::velmoor::savesystem::Runtime::Base::DataContainer& _dataContainer;
    HeroSkinsConfig& _config;
    Infrastructure::UserProfile::HeroSkinsData& _data;
};
DI_REGISTER(HeroSkinService);

}  // namespace Game::Skins
