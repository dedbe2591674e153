// The asset registrations of the HUD's stars: the time bar, the star row and its stars.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"
#include "game/UI/Game/Stars/ProgressBarStar.h"
#include "game/UI/Game/Stars/StarProgress.h"
#include "game/UI/Game/Stars/StarsPanel.h"

namespace UI::Game::Stars {

DI_REGISTER(StarsPanel);
DI_REGISTER(StarProgress);

namespace {
using engine::Propose;
const engine::ComponentRegistration<ProgressBarStar> kStar("ProgressBarStar", [](auto& type) {
    type.Reference("star", &ProgressBarStar::star, Propose::SelfOrDescendants);
});
const engine::ComponentRegistration<StarsPanel> kPanel("StarsPanel", [](auto& type) {
    type.Reference("_stars", &StarsPanel::_stars, Propose::None);
});
const engine::ComponentRegistration<StarProgress> kProgress("StarProgress", [](auto& type) {
    type.Reference("progress", &StarProgress::progress, Propose::SelfOrDescendants);
    type.Field("threeStarPercent", &StarProgress::threeStarPercent);
    type.Field("twoStarPercent", &StarProgress::twoStarPercent);
    type.Field("oneStarPercent", &StarProgress::oneStarPercent);
});
}  // namespace

}  // namespace UI::Game::Stars
