/*
 * Swaps the selected hero's shirt and hat for those of the chosen skin and puts the originals back
 * later. Selection changes and skin changes both lead to Dress, which compares the wanted skin
 * with the worn one, takes the old one off and puts the new one on. The recorded swaps and the
 * spawned hat are what make the undo possible.
 */
#include "game/Game/Characters/HeroSkinView.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Register.h"

namespace Game::Characters {

void HeroSkinView::Start() {
    if (auto* s = selector.Get()) s->OnSelectionChange.Subscribe(this, &HeroSkinView::OnSelectionChange);
    if (_skins) _skins->OnSkinsChange.Subscribe(this, &HeroSkinView::Dress);
    _listening = true;
    // HeroSelector fires no event for its starting state, so the first dressing is done directly.
    Dress();
}

void HeroSkinView::OnDestroy() {
    // Start may never have run, in which case there is nothing to unsubscribe.
    if (!_listening) return;
    if (auto* s = selector.Get()) s->OnSelectionChange.Unsubscribe(this, &HeroSkinView::OnSelectionChange);
    if (_skins) _skins->OnSkinsChange.Unsubscribe(this, &HeroSkinView::Dress);
}

void HeroSkinView::Dress() {
    const HeroSelector* s = selector.Get();
    // Null stands for the hero's own look: no service, no selector, not selected, or no chosen
    // skin.
    const Skins::HeroSkinConfig* wanted = _skins && s && s->Selected() ? _skins->ChosenSkin() : nullptr;
    // Compares addresses, so a repeated event neither respawns the hat nor copies materials again.
    if (wanted == _worn) return;
    TakeOff();
    if (wanted) PutOn(*wanted);
    _worn = wanted;
}

void HeroSkinView::PutOn(const Skins::HeroSkinConfig& skin) {
    if (skin.shirtColor)
        for (auto& part : shirt)
            if (auto* renderer = part.Get()) Recolour(*renderer, *skin.shirtColor, skin.smoothness);
    engine::MeshRenderer* cone = hat.Get();
    // A hat prefab wins over a hat colour; without a cone neither applies, as there is no place to
    // put the hat.
    if (const engine::GameObject* prefab = skin.hat.Get(); prefab && cone) {
        // The skin's hat sits where the cone does, on the same head.
        engine::Transform& place = cone->transform();
        engine::GameObject& worn = engine::Instantiate(*prefab, place.parent());
        worn.transform().SetLocalPositionAndRotation(place.localPosition(), place.localRotation());
        _skinHat = engine::Ref<engine::GameObject>(&worn);
        cone->gameObject().SetActive(false);
    } else if (cone && skin.hatColor) {
        // Keeps the cone's own smoothness; the skin's smoothness is for the shirt only.
        Recolour(*cone, *skin.hatColor, cone->materialSmoothness());
    }
}

void HeroSkinView::TakeOff() {
    for (Swap& swap : _swaps)
        if (auto* renderer = swap.renderer.Get()) renderer->material = swap.original;
    _swaps.clear();
    if (auto* worn = _skinHat.Get()) engine::Destroy(worn);
    _skinHat = {};
    if (auto* cone = hat.Get()) cone->gameObject().SetActive(true);
}

// A material of the hero's own, copied, so the level's material (shared with nothing else
// but kept for taking the skin off) is never changed.
void HeroSkinView::Recolour(engine::MeshRenderer& renderer, const engine::Color& color, float smoothness) {
    auto material = std::make_shared<engine::Material>(*renderer.material);
    material->color = color;
    material->smoothness = smoothness;
    // The original must be recorded before the next line replaces it, or TakeOff could not restore
    // it.
    _swaps.push_back({engine::Ref<engine::MeshRenderer>(&renderer), renderer.material});
    renderer.material = std::move(material);
}

DI_REGISTER(HeroSkinView);

namespace {
using engine::Propose;
const engine::ComponentRegistration<HeroSkinView> kHeroSkinView("HeroSkinView", [](auto& type) {
    type.Reference("selector", &HeroSkinView::selector, Propose::SelfOrDescendants);
    type.Reference("shirt", &HeroSkinView::shirt, Propose::None);
    type.Reference("hat", &HeroSkinView::hat, Propose::None).Optional();
});
}  // namespace

}  // namespace Game::Characters
