/*
 * Maps each window class to its resource path, filled once in the constructor and only read
 * afterwards.
 */
#include "game/Infrastructure/Windows/WindowsPathProvider.h"

#include <stdexcept>

#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/LevelsWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/SkinWindow.h"
#include "game/UI/Windows/VictoryWindow.h"

namespace Infrastructure::Windows {

using com::velmoor::windows::Runtime::Windows::WindowType;

// A new window needs a row here, or Get throws for it.
WindowsPathProvider::WindowsPathProvider() {
    _map.emplace(typeid(UI::Windows::GameWindow), "windows/game_window");
    _map.emplace(typeid(UI::Windows::VictoryWindow), "windows/victory_window");
    _map.emplace(typeid(UI::Windows::FailWindow), "windows/fail_window");
    _map.emplace(typeid(UI::Windows::PauseWindow), "windows/pause_window");
    _map.emplace(typeid(UI::Windows::LevelsWindow), "windows/levels_window");
    _map.emplace(typeid(UI::Windows::SkinWindow), "windows/skin_window");
}

// The match is on the exact type: a class derived from a listed window does not find its base's
// row.
std::string WindowsPathProvider::Get(const WindowType& type) const {
    auto it = _map.find(type.id);
    if (it == _map.end()) throw std::runtime_error("Not found path for window : " + *type.shortName);
    return it->second;
}

}  // namespace Infrastructure::Windows
