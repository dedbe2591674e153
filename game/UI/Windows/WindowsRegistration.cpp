// The asset registrations of every window but the game window.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/LevelTile.h"
#include "game/UI/Windows/LevelsWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/VictoryWindow.h"

namespace UI::Windows {

// The types listed take their services through Construct; VictoryStar has no Construct and so no
// entry.
DI_REGISTER(VictoryWindow);
DI_REGISTER(FailWindow);
DI_REGISTER(PauseWindow);
DI_REGISTER(VictoryStarsAnimation);

namespace {
using engine::Propose;

// Returns an empty string when the value is fine, which the check below reads as no problem. A
// tooltipFadeDuration of -0.5 gives "tooltipFadeDuration must not be negative", 0 passes, and NaN
// is refused because NaN >= 0 is false.
std::string NonNegative(float seconds, const char* field) {
    return seconds >= 0 ? "" : std::string(field) + " must not be negative";
}

// These constants exist for what their constructors do during static initialisation; no other code
// here uses them. A field added to a class needs a line in its lambda too, or this registration
// does not name it. The window tests each of these references before use, so an empty button loses
// only its own action.
const engine::ComponentRegistration<VictoryWindow> kVictory("VictoryWindow", [](auto& type) {
    type.Reference("nextLevelButton", &VictoryWindow::nextLevelButton, Propose::None);
    type.Reference("restartLevelButton", &VictoryWindow::restartLevelButton, Propose::None);
    type.Reference("levelsButton", &VictoryWindow::levelsButton, Propose::None);
    type.Reference("starsAnimation", &VictoryWindow::starsAnimation, Propose::SelfOrDescendants);
    type.Reference("rewardWidget", &VictoryWindow::rewardWidget, Propose::SelfOrDescendants);
    type.Reference("canvasGroup", &VictoryWindow::canvasGroup, Propose::None);
});
const engine::ComponentRegistration<FailWindow> kFail("FailWindow", [](auto& type) {
    type.Reference("skipLevelButton", &FailWindow::skipLevelButton, Propose::None);
    type.Reference("noThanksButton", &FailWindow::noThanksButton, Propose::SelfOrDescendants);
});
const engine::ComponentRegistration<PauseWindow> kPause("PauseWindow", [](auto& type) {
    type.Reference("resumeButton", &PauseWindow::resumeButton, Propose::None);
    type.Reference("soundButton", &PauseWindow::soundButton, Propose::None);
    type.Reference("soundLabel", &PauseWindow::soundLabel, Propose::None);
    type.Reference("levelsButton", &PauseWindow::levelsButton, Propose::None);
});
const engine::ComponentRegistration<VictoryStar> kStar("VictoryStar", [](auto& type) {
    type.Reference("outline", &VictoryStar::outline, Propose::None);
    type.Reference("internalPart", &VictoryStar::internalPart, Propose::None);
    type.Reference("tooltipGroup", &VictoryStar::tooltipGroup, Propose::None);
});
const engine::ComponentRegistration<VictoryStarsAnimation> kStars("VictoryStarsAnimation", [](auto& type) {
    // StartAnimation uses the position in this list as the star's index, so a list in the wrong
    // order fills the wrong stars.
    type.Reference("stars", &VictoryStarsAnimation::stars, Propose::SelfOrDescendants);
    type.Field("stepBetweenStarAnimation", &VictoryStarsAnimation::stepBetweenStarAnimation);
    type.Field("starInternalPartFadeDuration", &VictoryStarsAnimation::starInternalPartFadeDuration);
    type.Field("tooltipFadeDuration", &VictoryStarsAnimation::tooltipFadeDuration);
    // Returns the first problem in list order, so two negative durations come to light one after
    // the other, not together.
    type.Check([](const VictoryStarsAnimation& a) {
        for (const auto& problem :
             {NonNegative(a.stepBetweenStarAnimation, "stepBetweenStarAnimation"),
              NonNegative(a.starInternalPartFadeDuration, "starInternalPartFadeDuration"),
              NonNegative(a.tooltipFadeDuration, "tooltipFadeDuration")})
            if (!problem.empty()) return problem;
        // An explicit std::string, since the lambda's return type is deduced and has to match that
        // of the return above.
        return std::string();
    });
});

// There is no check on this type, so the colours are taken as they are given.
const engine::ComponentRegistration<LevelTile> kTile("LevelTile", [](auto& type) {
    type.Reference("button", &LevelTile::button, Propose::SelfOrDescendants);
    type.Reference("face", &LevelTile::face, Propose::None);
    type.Reference("frame", &LevelTile::frame, Propose::None);
    type.Reference("numberLabel", &LevelTile::numberLabel, Propose::None);
    type.Reference("stars", &LevelTile::stars, Propose::None);
    type.Field("playedColor", &LevelTile::playedColor);
    type.Field("currentColor", &LevelTile::currentColor);
    type.Field("lockedColor", &LevelTile::lockedColor);
    type.Field("earnedStarColor", &LevelTile::earnedStarColor);
    type.Field("emptyStarColor", &LevelTile::emptyStarColor);
});
const engine::ComponentRegistration<LevelsWindow> kLevels("LevelsWindow", [](auto& type) {
    type.Reference("tileTemplate", &LevelsWindow::tileTemplate, Propose::None);
    type.Reference("grid", &LevelsWindow::grid, Propose::None);
    type.Field("columns", &LevelsWindow::columns);
    type.Field("rows", &LevelsWindow::rows);
    type.Reference("pageLabel", &LevelsWindow::pageLabel, Propose::None);
    type.Reference("previousPageButton", &LevelsWindow::previousPageButton, Propose::None);
    type.Reference("nextPageButton", &LevelsWindow::nextPageButton, Propose::None);
    type.Reference("backButton", &LevelsWindow::backButton, Propose::None);
    // Columns are tested before rows, and one problem is reported at a time: 9 columns and 0 rows
    // gives only the columns message. Both ends of each range are valid, so a page holds from 1 *
    // 1 = 1 to 8 * 10 = 80 tiles.
    type.Check([](const LevelsWindow& w) {
        // A page is a screenful of thumb-sized tiles.
        if (w.columns < 1 || w.columns > 8) return std::string("columns must be 1 to 8");
        // The lower bound keeps a page from having no tiles at all.
        if (w.rows < 1 || w.rows > 10) return std::string("rows must be 1 to 10");
        return std::string();
    });
});
}  // namespace

}  // namespace UI::Windows
