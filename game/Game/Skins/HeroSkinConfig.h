#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/PrefabRef.h"
#include "engine/core/Math.h"

namespace Game::Skins {

// One look a hero can wear: a shirt colour and a hat, both made of the engine's materials
// and primitives. What a skin leaves out the hero keeps from its level.
class HeroSkinConfig : public engine::ConfigAsset {
public:
    std::string id;     // saved in the player's skins record; never change a released one
    std::string title;  // the name the skins window shows
    int32_t price = 0;  // coins; unused for a VIP skin
    bool vip = false;   // granted for a watched rewarded video instead of coins
    std::optional<engine::Color> shirtColor;  // torso and sleeves
    std::optional<engine::Color> hatColor;    // of the hero's own cone, when the skin brings no hat
    float smoothness = 0.35f;                 // of the shirt; higher is glossier
    // Replaces the cone, in the colours it is made with; modelled around the cone's centre.
    engine::PrefabRef<> hat;
};

}  // namespace Game::Skins
