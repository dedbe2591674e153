#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace Game::Levels::Progress {

// The levels the player has won, by their number in the player's progression (0-based, the
// number the in-level screen shows minus one): the best stars earned there and the level
// resource won last under that number. Past the end of the level order the numbers go on
// while the resources are picked at random, so the resource is what a replay places.
// A new record, and a save from before this record existed, hold no level: no stars yet.
class PlayedLevels : public com::velmoor::savesystem::Runtime::Base::SaveableBase {
public:
    static constexpr std::string_view kTypeTag = "Game.Levels.Progress.PlayedLevels, Lanternfall";
    static constexpr std::string_view kLevelsTypeTag =
        "System.Collections.Generic.List`1[[Game.Levels.Progress.PlayedLevel, Lanternfall]], mscorlib";
    static constexpr std::string_view kLevelTypeTag = "Game.Levels.Progress.PlayedLevel, Lanternfall";
    static constexpr int32_t kMaxStars = 3;
    std::string_view TypeTag() const override { return kTypeTag; }

    struct Level {
        std::string name;  // below "levels/"; checked against the level order before it is played
        int32_t bestStars = 0;
    };

    void InitDefaultData() override { _levels.clear(); }

    // The won level of that number, or nullptr.
    const Level* Find(int32_t number) const;
    // Keeps the higher of the stored and the new stars (clamped to 0..3), and name as the
    // resource to replay under that number.
    void RecordWin(int32_t number, const std::string& name, int32_t stars);
    const std::map<int32_t, Level>& Levels() const { return _levels; }

protected:
    void WriteMembers(com::velmoor::savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const com::velmoor::savesystem::Runtime::Base::Json& object) override;

private:
    void ReadLevel(const com::velmoor::savesystem::Runtime::Base::Json& entry, const std::string& path);

    std::map<int32_t, Level> _levels;
};

}  // namespace Game::Levels::Progress
