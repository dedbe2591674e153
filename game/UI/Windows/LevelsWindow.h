#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Game/Commands/Level/PlayLevelCommand.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/Game/Services/IPauseService.h"
#include "game/UI/Windows/BaseCameraWindow.h"
#include "game/UI/Windows/LevelTile.h"

namespace UI::Windows {

// Every level played so far, a page of columns x rows at a time, with its best stars; the
// player's current level is framed, and its page opens first with the keys' focus on it.
// Tapping a level plays it: an earlier one as a replay, the current one as the player's
// next play. Back returns to the window below (pause or victory). Its buttons are wired
// only while it is shown.
class LevelsWindow : public BaseCameraWindow {
public:
    static constexpr const char* kPageFormat = "Page {0} of {1}";

    // An inactive tile in the prefab, copied once into each cell of the grid.
    engine::Ref<LevelTile> tileTemplate;
    engine::Ref<engine::ui::RectTransform> grid;
    int32_t columns = 4;
    int32_t rows = 5;
    engine::Ref<engine::ui::Text> pageLabel;
    engine::Ref<engine::ui::Button> previousPageButton;
    engine::Ref<engine::ui::Button> nextPageButton;
    engine::Ref<engine::ui::Button> backButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, ::Game::Levels::Progress::LevelProgress& levelProgress,
                   ::Game::Commands::Level::PlayLevelCommand& playLevelCommand,
                   ::Game::Services::IPauseService* pauseService);

    void Awake() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

    int64_t Page() const { return _page; }
    int64_t PageCount() const;
    const std::vector<engine::Ref<LevelTile>>& Tiles() const { return _tiles; }

private:
    int32_t PerPage() const { return std::max(columns, 1) * std::max(rows, 1); }
    void BuildTiles();
    void Draw();
    void FocusCurrentLevel();
    void Wire(bool on);
    void OnPreviousPage();
    void OnNextPage();
    void OnBack();
    void OnLevelChosen(int32_t number);

    ::Game::Levels::Progress::LevelProgress* _levelProgress = nullptr;
    ::Game::Commands::Level::PlayLevelCommand* _playLevelCommand = nullptr;
    ::Game::Services::IPauseService* _pauseService = nullptr;
    std::vector<engine::Ref<LevelTile>> _tiles;
    int64_t _page = 0;
    bool _wired = false;
};

}  // namespace UI::Windows
