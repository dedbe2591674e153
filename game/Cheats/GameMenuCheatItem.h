#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Cheats {

// Places a cheat in the menu tree: segments of MenuItem, separated by "/", are the
// buttons that lead to it ("Menu/Restart").
struct GameMenuCheatItem {
    explicit GameMenuCheatItem(std::string path) : MenuItem(std::move(path)) {}
    std::string MenuItem;
};

// A cheat: where it sits in the menu and the static method its button calls.
struct CheatItem {
    GameMenuCheatItem item;
    void (*method)();
};

// Every cheat declared with GAME_MENU_CHEAT_ITEM, in declaration order.
class CheatItems {
public:
    static const std::vector<CheatItem>& All() { return Storage(); }

    // Made by GAME_MENU_CHEAT_ITEM at start-up; never used directly.
    struct Registration {
        Registration(GameMenuCheatItem item, void (*method)()) {
            Storage().push_back({std::move(item), method});
        }
    };

private:
    static std::vector<CheatItem>& Storage() {
        static std::vector<CheatItem> items;
        return items;
    }
};

}  // namespace Cheats

// Declares the static method just above it as a cheat at a menu path. Write it in the
// class body, right after the method, so the menu keeps the order of declaration.
#define GAME_MENU_CHEAT_ITEM(path, method)                                       \
    static inline const ::Cheats::CheatItems::Registration kCheatItem_##method { \
        ::Cheats::GameMenuCheatItem(path), &method                               \
    }
