#pragma once

namespace Infrastructure {

// The game's two scenes: "Loading" opens first and loads "Game", which every level,
// restart and skip loads again.
struct Scenes {
    static constexpr const char* Loading = "Loading";
    static constexpr const char* Game = "Game";
};

}  // namespace Infrastructure
