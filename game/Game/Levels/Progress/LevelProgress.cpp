/*
 * Combines the profile's level with the record of won levels to tell which level is in play, which
 * can be replayed and how far the player has come. A load notes the number in play, a win is
 * booked against it, and Next or Choose then moves the profile on or changes the replay. Between
 * the win and that move, only the won flag marks the level as passed.
 */
#include "game/Game/Levels/Progress/LevelProgress.h"

#include <algorithm>
#include <utility>

namespace Game::Levels::Progress {

LevelProgress::LevelProgress(com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer,
                             com::velmoor::userprofile::UserProfile& userProfile,
                             std::shared_ptr<LevelsOrderConfig> levelsOrderConfig)
    : _played(dataContainer.Get<PlayedLevels>()),
      _userProfile(userProfile),
      _levelsOrderConfig(std::move(levelsOrderConfig)) {}

void LevelProgress::OnLevelLoaded(const std::string& name) {
    _loadedName = name;
    // Frozen here so that RecordWin can tell when play has since moved to another number and
    // ignore the win.
    _loadedNumber = PlayingNumber();
    _won = false;
}

void LevelProgress::RecordWin(int32_t stars) {
    // A level placed outside the progression (a development run's named level) has no number.
    if (_loadedName.empty() || _loadedNumber != PlayingNumber()) return;
    _played.RecordWin(_loadedNumber, _loadedName, stars);
    _won = true;
}

void LevelProgress::Next() {
    _won = false;
    if (_replay) {
        _replay.reset();
        return;
    }
    _userProfile.UpPlayerLevel();
}

void LevelProgress::Skip() {
    _replay.reset();
}

int32_t LevelProgress::PlayingNumber() const {
    if (_replay) return _replay->number;
    return std::max(_userProfile.Level(), 0);
}

int64_t LevelProgress::CurrentNumber() const {
    const int64_t level = std::max(_userProfile.Level(), 0);
    // With the profile at 4, a win makes this 5 until Next or Choose clears the flag and hands the
    // step to the profile, so it counts once. At kMaxLevel a win adds nothing.
    const bool passed = _won && !_replay && level < com::velmoor::userprofile::UserProfile::kMaxLevel;
    return passed ? level + 1 : level;
}

LevelProgress::Entry LevelProgress::EntryAt(int32_t number) const {
    const PlayedLevels::Level* won = _played.Find(number);
    const bool current = number == CurrentNumber();
    return Entry{number, won ? won->bestStars : 0, current,
                 current || (number >= 0 && number < CurrentNumber() && PositionOf(number).has_value())};
}

bool LevelProgress::Choose(int32_t number) {
    if (!EntryAt(number).playable) return false;
    // Must come before the comparison: with level 4 just won, 5 is already listed as current while
    // the profile still says 4.
    PassWonLevel();
    if (number == _userProfile.Level()) {
        _replay.reset();
        return true;
    }
    const int32_t position = *PositionOf(number);
    _replay = Replay{number, _levelsOrderConfig->levelsOrder[static_cast<size_t>(position)], position};
    return true;
}

std::optional<int32_t> LevelProgress::PositionOf(int32_t number) const {
    if (!_levelsOrderConfig) return std::nullopt;
    // A level that is no longer in the order (a later version dropped it) is not replayed.
    if (const PlayedLevels::Level* won = _played.Find(number)) {
        const int position = _levelsOrderConfig->IndexOf(won->name);
        if (position >= 0) return position;
    }
    // Reached when nothing was won under the number or the won name has left the order; the number
    // itself is then the position. With 5 levels in the order, 2 gives 2 and 7 gives none.
    const auto count = static_cast<int64_t>(_levelsOrderConfig->levelsOrder.size());
    if (number >= 0 && number < count) return number;
    return std::nullopt;
}

void LevelProgress::PassWonLevel() {
    if (_won && !_replay) _userProfile.UpPlayerLevel();
    _won = false;
}

}  // namespace Game::Levels::Progress
