#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/Register.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/Levels/Progress/PlayedLevels.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"

namespace Game::Levels::Progress {

// Where the player is in the level order, which level is in play, and the best stars of the
// levels played so far. Levels are numbered as the player meets them (0-based): inside the
// level order a number is its position; past its end every number is a new play of a level
// picked at random. Lives for the whole run.
//
// A replay plays an earlier level again without moving the player's place: restarting it
// replays it again, and next (or a skip) returns to the player's current level. A replay
// ends with the run too; the player comes back at the current level.
class LevelProgress {
public:
    static constexpr int32_t kNoLevel = -1;

    struct Replay {
        int32_t number;
        std::string name;
        int32_t position;  // in the level order
    };
    // One level of the levels screen.
    struct Entry {
        int32_t number;
        int32_t bestStars;  // 0 until it is won
        bool current;       // the player's place in the order
        bool playable;      // its level is known: in the order, or won under that number
    };

    DI_INJECT(LevelProgress(com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer,
                            com::velmoor::userprofile::UserProfile& userProfile,
                            std::shared_ptr<LevelsOrderConfig> levelsOrderConfig));

    // The loader's side. The replay the next load places, if one is under way.
    const std::optional<Replay>& CurrentReplay() const { return _replay; }
    // A level was placed: name is the resource picked for the number in play.
    void OnLevelLoaded(const std::string& name);

    // The level flow's side. The level in play was won with these stars: its best stars
    // rise (never fall), and outside a replay the player has passed it.
    void RecordWin(int32_t stars);
    // Next: out of a replay back to the player's level, otherwise on to the following one.
    void Next();
    // A skip leaves a replay for the player's level; otherwise the level stays.
    void Skip();

    // The levels screen's side. The number the in-level screen shows (0-based).
    int32_t PlayingNumber() const;
    // The player's place in the order: the level index, or the one after it once the level
    // in play has been won (the player has passed it, even before pressing next).
    int64_t CurrentNumber() const;
    // How many levels the screen lists: every number up to the current one.
    int64_t EntryCount() const { return CurrentNumber() + 1; }
    Entry EntryAt(int32_t number) const;
    // Prepares the next load to play that number: the current one ends any replay, an
    // earlier one starts a replay of its level. False (nothing changes) for a number that
    // is not listed or whose level is unknown.
    bool Choose(int32_t number);

    const PlayedLevels& Played() const { return _played; }

private:
    // The position in the order of the level played under that number, if known.
    std::optional<int32_t> PositionOf(int32_t number) const;
    // A won level the player has not left yet counts as passed once they choose another.
    void PassWonLevel();

    PlayedLevels& _played;
    com::velmoor::userprofile::UserProfile& _userProfile;
    std::shared_ptr<LevelsOrderConfig> _levelsOrderConfig;
    std::optional<Replay> _replay;
    std::string _loadedName;  // the resource of the level in play; empty before the first load
    int32_t _loadedNumber = kNoLevel;
    bool _won = false;
};
DI_REGISTER(LevelProgress);

}  // namespace Game::Levels::Progress
