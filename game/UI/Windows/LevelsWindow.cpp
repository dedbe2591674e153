/*
 * Builds a fixed grid of tiles once in Awake and redraws those same tiles for each page, so
 * turning a page changes what they show and creates nothing. Show picks the page, draws it, sets
 * the focus and then subscribes the handlers; Hide drops them. A tap travels from a tile's
 * OnChosen to OnLevelChosen, where the level progress must accept the number before the play
 * command runs.
 */
#include "game/UI/Windows/LevelsWindow.h"

#include <fmt/format.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/ui/FocusNavigator.h"

namespace UI::Windows {

using com::velmoor::windows::Runtime::Windows::IWindowService;
using ::Game::Levels::Progress::LevelProgress;

void LevelsWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                             LevelProgress& levelProgress,
                             ::Game::Commands::Level::PlayLevelCommand& playLevelCommand,
                             ::Game::Services::IPauseService* pauseService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _levelProgress = &levelProgress;
    _playLevelCommand = &playLevelCommand;
    // This one comes as a pointer because it may be null; OnLevelChosen tests it before use.
    _pauseService = pauseService;
}

void LevelsWindow::Awake() {
    // Draw, FocusCurrentLevel and Wire all walk the tile list, so it has to be filled before the
    // first Show.
    BuildTiles();
    BaseWindow::Awake();
}

// Cell (row, column) of the grid, counted from the top left.
void LevelsWindow::BuildTiles() {
    LevelTile* original = tileTemplate.Get();
    engine::ui::RectTransform* cells = grid.Get();
    // Without a template or a grid the list stays empty, and the loops over the tiles do nothing.
    if (!original || !cells) return;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            LevelTile& tile = engine::Instantiate(*original, &cells->gameObject().transform());
            auto& rect = engine::ui::RectTransformOf(tile.gameObject());
            // Anchors are fractions of the grid with y growing upwards, hence the "1 -" that puts
            // row 0 at the top. With 4 columns and 5 rows, row 0, column 1 spans x 0.25 to 0.5 and
            // y 0.8 to 1.
            rect.anchorMin = {static_cast<float>(column) / columns, 1 - static_cast<float>(row + 1) / rows};
            rect.anchorMax = {static_cast<float>(column + 1) / columns, 1 - static_cast<float>(row) / rows};
            // With no offset and no extra size the tile fills exactly the rectangle between its
            // anchors, whatever the size of the grid.
            rect.anchoredPosition = {0, 0};
            rect.sizeDelta = {0, 0};
            tile.gameObject().SetActive(true);
            // Tiles are added row by row, so a tile's index is the slot that Draw adds to the
            // page's first number.
            _tiles.emplace_back(&tile);
        }
    }
}

int64_t LevelsWindow::PageCount() const {
    if (!_levelProgress) return 1;
    // Division rounded up: at 20 a page, 40 entries give 59 / 20 = 2 pages and 41 give 60 / 20 =
    // 3. No entries give 0 pages. PerPage is at least 1, so the divisor is never zero.
    return (_levelProgress->EntryCount() + PerPage() - 1) / PerPage();
}

engine::Task<> LevelsWindow::Show() {
    // Both numbers count from 0: at 20 a page, level 23 lies on page 1, which the label calls page
    // 2.
    if (_levelProgress) _page = _levelProgress->CurrentNumber() / PerPage();
    Draw();
    FocusCurrentLevel();
    Wire(true);
    return BaseWindow::Show();
}

engine::Task<> LevelsWindow::Hide() {
    Wire(false);
    return BaseWindow::Hide();
}

void LevelsWindow::Draw() {
    if (!_levelProgress) return;
    const int64_t count = _levelProgress->EntryCount();
    const int64_t first = _page * PerPage();
    for (size_t slot = 0; slot < _tiles.size(); ++slot) {
        LevelTile* tile = _tiles[slot].Get();
        if (!tile) continue;
        // On page 1 with 20 a page, slot 3 shows number 23. Slots past the last entry are hidden,
        // and EntryAt is not asked for them.
        const int64_t number = first + static_cast<int64_t>(slot);
        tile->gameObject().SetActive(number < count);
        if (number < count) tile->Draw(_levelProgress->EntryAt(static_cast<int32_t>(number)));
    }
    const int64_t pages = PageCount();
    if (auto* label = pageLabel.Get()) {
        label->gameObject().SetActive(pages > 1);
        label->SetText(fmt::format(kPageFormat, _page + 1, pages));
    }
    if (auto* b = previousPageButton.Get()) b->gameObject().SetActive(_page > 0);
    if (auto* b = nextPageButton.Get()) b->gameObject().SetActive(_page + 1 < pages);
}

// With the keys or a gamepad the player starts on the level they are at, not on level 1.
void LevelsWindow::FocusCurrentLevel() {
    auto* focus = engine::ui::FocusNavigator::Find();
    if (!focus) return;
    for (const auto& ref : _tiles) {
        LevelTile* tile = ref.Get();
        // A hidden tile keeps the number of its last Draw, so Number() counts only while the tile
        // is active.
        if (tile && tile->gameObject().activeSelf() && tile->Number() == _levelProgress->CurrentNumber())
            if (auto* b = tile->button.Get()) focus->SetFocused(*b);
    }
}

void LevelsWindow::Wire(bool on) {
    // Makes repeated calls harmless: OnLevelChosen already unwires, and a Hide that follows finds
    // nothing left to do. It also keeps a second Show from subscribing the handlers twice.
    if (on == _wired) return;
    _wired = on;
    for (const auto& ref : _tiles) {
        if (LevelTile* tile = ref.Get()) {
            if (on)
                tile->OnChosen.Subscribe(this, &LevelsWindow::OnLevelChosen);
            else
                tile->OnChosen.Unsubscribe(this, &LevelsWindow::OnLevelChosen);
        }
    }
    // One table serves both directions, so whatever is subscribed here is unsubscribed with the
    // same handler. A new button needs only a row.
    const std::pair<engine::ui::Button*, void (LevelsWindow::*)()> buttons[] = {
        {previousPageButton.Get(), &LevelsWindow::OnPreviousPage},
        {nextPageButton.Get(), &LevelsWindow::OnNextPage},
        {backButton.Get(), &LevelsWindow::OnBack},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        if (on)
            button->onClick.Subscribe(this, handler);
        else
            button->onClick.Unsubscribe(this, handler);
    }
}

void LevelsWindow::OnPreviousPage() {
    if (_page == 0) return;
    --_page;
    Draw();
}

void LevelsWindow::OnNextPage() {
    // Keeps _page inside the range by itself, without relying on Draw having hidden the button on
    // the last page.
    if (_page + 1 >= PageCount()) return;
    ++_page;
    Draw();
}

void LevelsWindow::OnBack() {
    Close();  // the window below, pause or victory, shows again
}

void LevelsWindow::OnLevelChosen(int32_t number) {
    // When the number is refused the window stays wired, so the player can tap another level.
    if (!_levelProgress->Choose(number)) return;
    // One choice per screen: a second tap while the level loads does nothing.
    Wire(false);
    // The scene transition's fade runs on the game clock, which the pause window stopped.
    if (_pauseService) _pauseService->Run();
    _playLevelCommand->Execute();
}

DI_REGISTER(LevelsWindow);

}  // namespace UI::Windows
