#pragma once
#include "engine/core/Event.h"
#include "game/Cheats/GameMenuCheatItem.h"

namespace Cheats {

// The cheats the testers' menu offers. Each only raises its event; CheatController, in
// the game scene, turns them into game actions, so a cheat pressed where no level runs
// does nothing.
class CheatMenu {
public:
    CheatMenu() = delete;

    static inline engine::Event<engine::OwnedBy<CheatMenu>> OnTest;
    static inline engine::Event<engine::OwnedBy<CheatMenu>> OnRestart;
    static inline engine::Event<engine::OwnedBy<CheatMenu>> OnWinLevel;
    static inline engine::Event<engine::OwnedBy<CheatMenu>> OnFailLevel;
    static inline engine::Event<engine::OwnedBy<CheatMenu>> OnNextLevel;
    static inline engine::Event<engine::OwnedBy<CheatMenu>> OnAddCoins;

private:
    static void Test() { OnTest.Invoke(); }
    GAME_MENU_CHEAT_ITEM("Menu/Test", Test);
    static void Restart() { OnRestart.Invoke(); }
    GAME_MENU_CHEAT_ITEM("Menu/Restart", Restart);

    // Testers reach every screen through these: nothing in play fails a level.
    static void WinLevel() { OnWinLevel.Invoke(); }
    GAME_MENU_CHEAT_ITEM("Tester/Win level", WinLevel);
    static void FailLevel() { OnFailLevel.Invoke(); }
    GAME_MENU_CHEAT_ITEM("Tester/Fail level", FailLevel);
    static void NextLevel() { OnNextLevel.Invoke(); }
    GAME_MENU_CHEAT_ITEM("Tester/Next level", NextLevel);
    static void AddCoins() { OnAddCoins.Invoke(); }
    GAME_MENU_CHEAT_ITEM("Tester/Add 100 coins", AddCoins);
};

}  // namespace Cheats
