#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"
#include "game/Game/Skins/HeroSkinConfig.h"

namespace Game::Skins {

// The skins the game offers, in the order the skins window lists them. The first is the
// default look, owned by every player.
class HeroSkinsConfig : public engine::ConfigAsset {
public:
    std::vector<std::shared_ptr<HeroSkinConfig>> skins;

    const HeroSkinConfig* Find(const std::string& id) const {
        for (const auto& skin : skins)
            if (skin && skin->id == id) return skin.get();
        return nullptr;
    }
    const HeroSkinConfig* Default() const { return skins.empty() ? nullptr : skins.front().get(); }
};

}  // namespace Game::Skins
