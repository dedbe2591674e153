#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Skins/HeroSkinService.h"

namespace Game::Characters {

// Dresses the hero in the player's chosen skin while it is the selected hero: the skin
// moves with the selection, so the hero the player walks is always the one in the bought
// look, and the others keep the colours their level gives them. Taking a skin off puts the
// hero's own materials and hat back exactly.
class HeroSkinView : public engine::Component {
public:
    engine::Ref<HeroSelector> selector;
    std::vector<engine::Ref<engine::MeshRenderer>> shirt;  // torso and sleeves
    engine::Ref<engine::MeshRenderer> hat;                 // the hero's own cone

    void Construct(Skins::HeroSkinService& skins) { _skins = &skins; }

    void Start() override;
    void OnDestroy() override;

    // The skin the hero wears now; null while it is not selected.
    const Skins::HeroSkinConfig* Worn() const { return _worn; }
    // The hat the skin brought, if any.
    engine::GameObject* SkinHat() const { return _skinHat.Get(); }

private:
    struct Swap {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MaterialPtr original;
    };

    void OnSelectionChange(HeroRoot*, bool) { Dress(); }
    void Dress();
    void PutOn(const Skins::HeroSkinConfig& skin);
    void TakeOff();
    void Recolour(engine::MeshRenderer& renderer, const engine::Color& color, float smoothness);

    Skins::HeroSkinService* _skins = nullptr;
    const Skins::HeroSkinConfig* _worn = nullptr;
    std::vector<Swap> _swaps;
    engine::Ref<engine::GameObject> _skinHat;
    bool _listening = false;
};

}  // namespace Game::Characters
