#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game/Levels/Progress/LevelProgress.h"

namespace UI::Windows {

// One level on the levels screen: its number, its best stars, the player's current level
// framed, and a tap that chooses it. A level whose layout is not known is shown dimmed and
// takes no tap.
class LevelTile : public engine::Component {
public:
    static constexpr const char* kNumberFormat = "{0}";

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> face;   // the button's graphic
    engine::Ref<engine::ui::Image> frame;  // shown around the current level
    engine::Ref<engine::ui::Text> numberLabel;
    std::vector<engine::Ref<engine::ui::Image>> stars;  // first star first

    engine::Color playedColor{0.361f, 0.420f, 0.753f, 1};   // indigo
    engine::Color currentColor{0.239f, 0.745f, 0.545f, 1};  // green
    engine::Color lockedColor{0.227f, 0.306f, 0.431f, 1};   // greyed further by the disabled tint
    engine::Color earnedStarColor{1, 0.784f, 0.341f, 1};    // gold
    engine::Color emptyStarColor{0.055f, 0.086f, 0.149f, 0.7f};

    // Raised with the level's number (0-based) when the tile is tapped.
    engine::Event<engine::OwnedBy<LevelTile>, int32_t> OnChosen;

    void Awake() override;
    void Draw(const ::Game::Levels::Progress::LevelProgress::Entry& entry);
    int32_t Number() const { return _number; }

private:
    void OnClick();

    int32_t _number = -1;
};

}  // namespace UI::Windows
