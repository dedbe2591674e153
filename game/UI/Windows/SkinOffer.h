#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/Skins/HeroSkinService.h"

namespace UI::Windows {

// One row of the skins window: a skin's colour, its name, and what it costs or that it is
// owned or worn. A locked skin shows its lock; one the wallet cannot pay shows its price in
// the warning colour.
class SkinOffer : public engine::Component {
public:
    static constexpr const char* kPriceFormat = "{0} coins";
    static constexpr const char* kOwnedText = "Owned";
    static constexpr const char* kWornText = "Wearing";
    static constexpr engine::Color kPriceColor{1.0f, 0.784f, 0.341f, 1};    // #FFC857
    static constexpr engine::Color kTooDearColor{1.0f, 0.541f, 0.502f, 1};  // #FF8A80
    static constexpr engine::Color kPlainColor{1, 1, 1, 1};

    std::string skinId;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> titleLabel;
    engine::Ref<engine::ui::Text> priceLabel;
    engine::Ref<engine::ui::Image> swatch;       // takes the skin's shirt colour
    engine::Ref<engine::GameObject> lock;        // shown while the skin is not owned
    engine::Ref<engine::GameObject> wornMark;    // shown on the row of the skin being worn
    engine::Ref<engine::GameObject> videoOffer;  // the VIP row's video button, while not owned

    void Draw(const ::Game::Skins::HeroSkinService& skins);
};

}  // namespace UI::Windows
