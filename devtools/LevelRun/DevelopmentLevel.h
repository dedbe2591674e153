#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Infrastructure::Development {

// The level a development run (--level NAME) plays. A level of the level order is reached
// by moving the profile's in-memory level index to its position, so the game's own rules
// carry on from there (restart replays it, next moves along the order); a level outside
// the order is loaded at every load of the game scene. The run's level loader notes here
// which level it loaded last, for the file watcher.
class DevelopmentLevel {
public:
    explicit DevelopmentLevel(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    // Its position in the level order; empty for a level outside it (and until the run's
    // start step has looked).
    std::optional<int32_t> Position() const { return _position; }
    void SetPosition(std::optional<int32_t> position) { _position = position; }

    // The name of the level loaded last; empty before the first load.
    const std::string& LoadedName() const { return _loadedName; }
    void SetLoadedName(std::string name) { _loadedName = std::move(name); }

private:
    std::string _name;
    std::optional<int32_t> _position;
    std::string _loadedName;
};

}  // namespace Infrastructure::Development
