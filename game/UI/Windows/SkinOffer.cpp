/*
 * Draws one row of the skins window from the skin service's present state: the row looks its skin
 * up by id, works out whether it is owned and worn, and derives every label, colour and mark from
 * that. It keeps no state between calls, so it has to be drawn again after each purchase or
 * choice.
 */
#include "game/UI/Windows/SkinOffer.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace UI::Windows {

void SkinOffer::Draw(const ::Game::Skins::HeroSkinService& skins) {
    const ::Game::Skins::HeroSkinConfig* skin = skins.Catalog().Find(skinId);
    if (!skin) {
        gameObject().SetActive(false);  // a row for a skin the catalogue no longer has
        return;
    }
    const bool owned = skins.Owns(skin->id);
    // Compared by address, so this relies on ChosenSkin and Find handing out the same catalogue
    // object.
    const bool worn = skins.ChosenSkin() == skin;
    if (auto* label = titleLabel.Get()) label->SetText(skin->title);
    // The colour is optional: a skin without one leaves the swatch as it was.
    if (auto* image = swatch.Get(); image && skin->shirtColor) image->color = *skin->shirtColor;
    if (auto* label = priceLabel.Get()) {
        // Worn goes before owned, as a skin that is both would otherwise read "Owned".
        if (worn)
            label->SetText(kWornText);
        else if (owned)
            label->SetText(kOwnedText);
        else if (skin->vip)
            label->SetText("");  // the video button stands there
        else
            label->SetText(fmt::format(kPriceFormat, skin->price));
        // Owned skins are plain whether worn or not; only for the others does the wallet decide
        // between the price colour and the warning.
        label->color = owned ? kPlainColor : skins.CanAfford(*skin) ? kPriceColor : kTooDearColor;
    }
    if (auto* object = lock.Get()) object->SetActive(!owned);
    if (auto* object = wornMark.Get()) object->SetActive(worn);
    // The offer goes away once the skin is owned.
    if (auto* object = videoOffer.Get()) object->SetActive(skin->vip && !owned);
}

namespace {
using engine::Propose;
const engine::ComponentRegistration<SkinOffer> kSkinOffer("SkinOffer", [](auto& type) {
    // The id is a plain value and so a Field; the others point at objects.
    type.Field("skinId", &SkinOffer::skinId);
    type.Reference("button", &SkinOffer::button, Propose::SelfOrDescendants);
    type.Reference("titleLabel", &SkinOffer::titleLabel, Propose::None);
    type.Reference("priceLabel", &SkinOffer::priceLabel, Propose::None);
    type.Reference("swatch", &SkinOffer::swatch, Propose::None).Optional();
    type.Reference("lock", &SkinOffer::lock, Propose::None).Optional();
    type.Reference("wornMark", &SkinOffer::wornMark, Propose::None).Optional();
    type.Reference("videoOffer", &SkinOffer::videoOffer, Propose::None).Optional();
});
}  // namespace

}  // namespace UI::Windows
