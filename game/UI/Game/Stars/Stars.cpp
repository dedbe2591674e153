// The HUD's stars: the time bar, the star row and its stars.
#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"
#include "game/UI/Game/Stars/ProgressBarStar.h"
#include "game/UI/Game/Stars/StarProgress.h"
#include "game/UI/Game/Stars/StarsPanel.h"

namespace UI::Game::Stars {

namespace {

// Tweens the alpha channel alone, so the image keeps its red, green and blue.
engine::Tween FadeImage(engine::ui::Image& image, float alpha, float duration) {
    return engine::Tweens::To(
        image, [](engine::ui::Image& i) { return i.color.a; },
        [](engine::ui::Image& i, float a) { i.color.a = a; }, alpha, duration);
}

}  // namespace

void ProgressBarStar::Hide() {
    engine::ui::Image* image = star.Get();
    if (!image) return;
    engine::Transform& t = image->transform();
    // The fade is joined to the shrink, not to the pop: the star keeps its alpha for the first
    // 0.15 seconds and is gone at 0.5.
    engine::Tweens::Sequence()
        .Append(engine::DOScale(t, 1.25f, 0.15f))
        .Append(engine::DOScale(t, 0.0f, 0.35f))
        .Join(FadeImage(*image, 0, 0.35f))
        .SetLink(gameObject());
}

// The fade ends at 0.35 seconds and the growth at 0.55, so the star is fully opaque before it
// reaches full size.
void ProgressBarStar::Show() {
    engine::ui::Image* image = star.Get();
    if (!image) return;
    engine::Tweens::Sequence()
        .Append(engine::DOScale(image->transform(), 1.0f, 0.55f))
        .Join(FadeImage(*image, 1, 0.35f))
        .SetLink(gameObject());
}

void StarsPanel::Start() {
    if (!_starsService) return;
    _starsService->OnStarsCountChange.Subscribe(this, &StarsPanel::OnStarsCountChange);
    _subscribed = true;
}

void StarsPanel::OnDestroy() {
    // The flag is set only where the service was found, so the pointer needs no check of its own.
    if (_subscribed) _starsService->OnStarsCountChange.Unsubscribe(this, &StarsPanel::OnStarsCountChange);
}

void StarsPanel::OnStarsCountChange(int count) {
    for (size_t i = 0; i < _stars.size(); ++i) {
        ProgressBarStar* s = _stars[i].Get();
        // An empty slot still counts as a position, so the stars after it keep their thresholds.
        if (!s) continue;
        // Indices count from zero and stars from one: with a count of 2, indices 0 and 1 show and
        // index 2 hides.
        if (count < static_cast<int>(i) + 1)
            s->Hide();
        else
            s->Show();
    }
}

void StarProgress::Construct(::Game::Levels::Stars::ILevelStarsService& starsService,
                             ::Game::Levels::Times::ILevelTimeService& levelTime) {
    _starsService = &starsService;
    _levelTimeService = &levelTime;
    _config = starsService.GetConfig();
}

void StarProgress::Update() {
    engine::ui::Image* bar = progress.Get();
    // Construct sets both services together, so checking one covers the time service too. The
    // config check is what allows FillFor to use it unguarded.
    if (!bar || !_config || !_starsService) return;
    bar->fillAmount = FillFor(_starsService->Stars(), _levelTimeService->CurrentTime());
}

// The star count picks a stretch of the bar and the time limits at its two ends; the time is then
// placed linearly between them. With the default percents and limits of 30 seconds for three stars
// and 60 for two, 2 stars at 45 seconds give position 0.5 and fill 0.33 + 0.33 * 0.5 = 0.495.
float StarProgress::FillFor(int stars, float time) const {
    // These starting values serve a count of zero: both fill ends are equal, so the bar stays at
    // oneStarPercent whatever the time.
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
    // Equal limits would divide by zero, so they give the start of the stretch. The clamp keeps
    // the bar inside the stretch of the current star count even when the time lies outside its
    // limits.
    const float position = span == 0 ? 0 : std::clamp((time - fromTime) / span, 0.0f, 1.0f);
    return fromFill + (toFill - fromFill) * position;
}

// ProgressBarStar has no Construct and takes no services, so it needs only the asset registration
// below.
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
