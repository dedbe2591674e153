/*
 * Paints one progress entry onto the tile's parts and turns a tap into OnChosen with the number of
 * the last Draw. Every part goes through its Ref, so a tile lacking one still draws the rest.
 */
#include "game/UI/Windows/LevelTile.h"

#include <fmt/format.h>

namespace UI::Windows {

using ::Game::Levels::Progress::LevelProgress;

void LevelTile::Awake() {
    if (auto* b = button.Get()) b->onClick.Subscribe(this, &LevelTile::OnClick);
}

void LevelTile::Draw(const LevelProgress::Entry& entry) {
    _number = entry.number;
    // Numbers count from 0 inside and from 1 on screen, so entry 0 reads "1"; widening first keeps
    // the + 1 from overflowing.
    if (auto* label = numberLabel.Get())
        label->SetText(fmt::format(kNumberFormat, int64_t{entry.number} + 1));
    if (auto* image = face.Get())
        image->color = entry.current ? currentColor : entry.playable ? playedColor : lockedColor;
    if (auto* image = frame.Get()) image->SetEnabled(entry.current);
    if (auto* b = button.Get()) b->SetInteractable(entry.playable);
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].Get())
            star->color = static_cast<int32_t>(i) < entry.bestStars ? earnedStarColor : emptyStarColor;
}

void LevelTile::OnClick() {
    // Until the first Draw the number is -1 and a tap raises nothing.
    if (_number >= 0) OnChosen.Invoke(_number);
}

}  // namespace UI::Windows
