/*
 * Decides which hero skins the player owns, sells or grants new ones and keeps the chosen one. The
 * config says which skins exist and the saved record which ids are owned; an id the config does
 * not know counts as not owned. Buy and GrantForVideo both end in Grant, which records the skin,
 * saves and then raises OnSkinsChange.
 */
#include "game/Game/Skins/HeroSkinService.h"

#include "engine/assets/ComponentRegistry.h"

namespace Game::Skins {

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using Infrastructure::UserProfile::HeroSkinsData;

HeroSkinService::HeroSkinService(UserProfile& profile, DataContainer& dataContainer, HeroSkinsConfig& config)
    : _profile(profile),
      _dataContainer(dataContainer),
      _config(config),
      _data(dataContainer.Get<HeroSkinsData>()) {}

bool HeroSkinService::Owns(const std::string& skinId) const {
    const HeroSkinConfig* skin = _config.Find(skinId);
    if (!skin) return false;
    // The default skin is owned without an entry in the record, so it can be worn before anything
    // is bought.
    return skin == _config.Default() || _data.Owns(skinId);
}

bool HeroSkinService::CanAfford(const HeroSkinConfig& skin) const {
    // A negative price is refused because Buy passes -price to the wallet, which would turn the
    // purchase into a payout.
    return skin.price >= 0 && _profile.GetCurrencyCount(kCurrency) >= skin.price;
}

const HeroSkinConfig* HeroSkinService::ChosenSkin() const {
    // A chosen id that has left the config or is not owned falls back to the default skin.
    if (Owns(_data.ChosenSkin())) return _config.Find(_data.ChosenSkin());
    return _config.Default();
}

SkinPurchase HeroSkinService::Buy(const std::string& skinId) {
    const HeroSkinConfig* skin = _config.Find(skinId);
    if (!skin) return SkinPurchase::UnknownSkin;
    // Tested before the VIP flag, so an owned VIP skin reports AlreadyOwned instead of asking for
    // a video.
    if (Owns(skinId)) return SkinPurchase::AlreadyOwned;
    if (skin->vip) return SkinPurchase::NeedsVideo;
    // Checked before the wallet is touched: a refused update would still leave an entry.
    if (!CanAfford(*skin) || !_profile.TryUpdateWallet(kCurrency, -skin->price))
        return SkinPurchase::TooFewCoins;
    Grant(*skin);
    return SkinPurchase::Bought;
}

bool HeroSkinService::GrantForVideo(const std::string& skinId) {
    const HeroSkinConfig* skin = _config.Find(skinId);
    if (!skin || !skin->vip) return false;
    Grant(*skin);
    return true;
}

// The coins (if any) are already taken in memory; one save point writes them with the skin.
// Should the save fail, both stay in memory and go out together with the next one.
void HeroSkinService::Grant(const HeroSkinConfig& skin) {
    _data.Own(skin.id);
    _data.SetChosenSkin(skin.id);
    _dataContainer.Save();
    OnSkinsChange.Invoke();
}

// Unlike Grant, this makes no Save call. The event is raised even when the skin was already the
// chosen one.
bool HeroSkinService::Choose(const std::string& skinId) {
    if (!Owns(skinId)) return false;
    _data.SetChosenSkin(skinId);
    OnSkinsChange.Invoke();
    return true;
}

namespace {
const engine::ConfigRegistration<HeroSkinConfig> kSkin("HeroSkinConfig", [](auto& type) {
    type.Field("id", &HeroSkinConfig::id);
    type.Field("title", &HeroSkinConfig::title);
    type.Field("price", &HeroSkinConfig::price);
    type.Field("vip", &HeroSkinConfig::vip);
    type.Field("shirtColor", &HeroSkinConfig::shirtColor);
    type.Field("hatColor", &HeroSkinConfig::hatColor);
    type.Field("smoothness", &HeroSkinConfig::smoothness);
    type.Field("hat", &HeroSkinConfig::hat);
});
const engine::ConfigRegistration<HeroSkinsConfig> kSkins("HeroSkinsConfig", [](auto& type) {
    type.Field("skins", &HeroSkinsConfig::skins);
});
}  // namespace

}  // namespace Game::Skins
