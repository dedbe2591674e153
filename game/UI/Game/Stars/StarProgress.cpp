#include "game/UI/Game/Stars/StarProgress.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace UI::Game::Stars {

void StarProgress::Construct(::Game::Levels::Stars::ILevelStarsService& starsService,
                             ::Game::Levels::Times::ILevelTimeService& levelTime) {
    _starsService = &starsService;
    _levelTimeService = &levelTime;
    _config = starsService.GetConfig();
}

void StarProgress::Update() {
    engine::ui::Image* bar = progress.Get();
    if (!bar || !_config || !_starsService) return;
    bar->fillAmount = FillFor(_starsService->Stars(), _levelTimeService->CurrentTime());
}

float StarProgress::FillFor(int stars, float time) const {
    float fromFill = oneStarPercent, toFill = oneStarPercent;
    float fromTime = _config->GetSeconds(1), toTime = _config->GetSeconds(0);
    if (stars >= 3) {
        fromFill = 0, toFill = threeStarPercent, fromTime = 0, toTime = _config->GetSeconds(3);
    } else if (stars == 2) {
        fromFill = threeStarPercent, toFill = twoStarPercent;
        fromTime = _config->GetSeconds(3), toTime = _config->GetSeconds(2);
    } else if (stars == 1) {
        fromFill = twoStarPercent, toFill = oneStarPercent;
        fromTime = _config->GetSeconds(2), toTime = _config->GetSeconds(1);
    }
    const float span = toTime - fromTime;
    const float position = span == 0 ? 0 : std::clamp((time - fromTime) / span, 0.0f, 1.0f);
    return fromFill + (toFill - fromFill) * position;
}

}  // namespace UI::Game::Stars
