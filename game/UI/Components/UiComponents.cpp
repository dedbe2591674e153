// The small animated widgets of the windows and of the heroes' overhead display, and their
// asset registrations.
#include <fmt/format.h>
#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/UI/Components/BounceButton.h"
#include "game/UI/Components/ClickAnimationComponent.h"
#include "game/UI/Components/CurrencyWidget.h"
#include "game/UI/Components/NoThanksButton.h"
#include "game/UI/Components/ProgressBar.h"
#include "game/UI/Components/RadialProgress.h"
#include "game/UI/Components/RewardWidget.h"

namespace UI::Components {

namespace {

// Chains three scalings, each starting where the one before ended, so the whole takes three times
// step. With 0.9, 1.1 and 1 the target shrinks, swells and settles. The caller keeps the sequence
// and decides on looping, linking and killing.
engine::Sequence ScaleThrough(engine::Transform& t, float first, float second, float last, float step) {
    return engine::Tweens::Sequence()
        .Append(engine::DOScale(t, first, step))
        .Append(engine::DOScale(t, second, step))
        .Append(engine::DOScale(t, last, step));
}

}  // namespace

void BounceButton::Awake() {
    engine::ui::RectTransform* target = rect.Get();
    if (!target) return;
    // time covers the whole round, so each of the three scalings gets a third: 0.5 gives about
    // 0.17 seconds.
    _bounceAnimation = ScaleThrough(target->transform(), minSize, maxSize, targetSize, time / 3);
    // The loop has no end of its own; the link to the object and the Kill in OnDestroy are what
    // stop it.
    _bounceAnimation.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
}

void BounceButton::OnDestroy() {
    _bounceAnimation.Kill();
}

void ClickAnimationComponent::OnPointerClick(engine::ui::PointerEventData&) {
    engine::ui::RectTransform* target = rect.Get();
    if (!target) {
        engine::Log::Warning("Not found RectTransform on : " + gameObject().name());
        return;
    }
    // The running sequence has to go first, or two would write the same scale at once. An
    // undisturbed click animation lasts 0.3 seconds.
    _clickAnimation.Kill();
    _clickAnimation = ScaleThrough(target->transform(), _minSize, _maxSize, _targetSize, kStepDuration);
    _clickAnimation.SetLink(gameObject());
}

void ClickAnimationComponent::OnDestroy() {
    _clickAnimation.Kill();
}

// The wallet key is worked out once, so this must run before SetUserProfile, whose Draw reads it.
// A later change of resourceType has no effect on the count shown.
void CurrencyWidget::Awake() {
    _currency = ::Reward::ToString(resourceType);
}

// Leaving the previous profile first keeps a single subscription, even when the same profile is
// passed twice. The direct Draw shows the present count, since the event reports only later
// changes.
void CurrencyWidget::SetUserProfile(com::velmoor::userprofile::UserProfile& userProfile) {
    if (_userProfile) _userProfile->OnWalletUpdate.Unsubscribe(this, &CurrencyWidget::OnWalletUpdate);
    _userProfile = &userProfile;
    Draw();
    _userProfile->OnWalletUpdate.Subscribe(this, &CurrencyWidget::OnWalletUpdate);
}

// The profile pointer is kept but the subscription is not: after being enabled again, the widget
// follows the wallet once SetUserProfile is called anew.
void CurrencyWidget::OnDisable() {
    if (_userProfile) _userProfile->OnWalletUpdate.Unsubscribe(this, &CurrencyWidget::OnWalletUpdate);
}

// Needs a profile already set. SetUserProfile keeps to this by storing the pointer before it draws
// or subscribes.
void CurrencyWidget::Draw() {
    if (auto* text = label.Get())
        text->SetText(fmt::format("{0}", _userProfile->GetCurrencyCount(_currency)));
}

// Fades from whatever alpha the label has now, so the label must start out transparent, through
// Hide or its authored colour, for the fade to be seen. The flag is set on completion: a delay of
// 2 makes the button clickable after 2.3 seconds.
void NoThanksButton::Show(float delay) {
    engine::ui::Text* text = label.Get();
    if (!text) return;
    _labelTween = engine::Tweens::To(
                      *text, [](engine::ui::Text& t) { return t.color.a; },
                      [](engine::ui::Text& t, float a) { t.color.a = a; }, 1.0f, kFadeDuration)
                      .SetDelay(delay)
                      .OnComplete([this] { _isShowed = true; })
                      .SetLink(gameObject());
}

void NoThanksButton::Hide() {
    // Killed first, so that a pending Show can neither raise the alpha again nor set the flag
    // after the button was hidden.
    _labelTween.Kill();
    if (engine::ui::Text* text = label.Get()) {
        engine::Tweens::To(
            *text, [](engine::ui::Text& t) { return t.color.a; },
            [](engine::ui::Text& t, float a) { t.color.a = a; }, 0.0f, 0)
            .SetLink(gameObject());
    }
    // Cleared even when there is no label, so clicks are ignored in either case.
    _isShowed = false;
}

void NoThanksButton::SetText(const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void NoThanksButton::OnPointerClick(engine::ui::PointerEventData&) {
    // An early click is dropped, not remembered for when the fade ends.
    if (_isShowed) OnClick.Invoke();
}

void NoThanksButton::OnDestroy() {
    _labelTween.Kill();
}

// Icon and label are handled apart, so a missing one does not keep the other from being drawn.
void RewardWidget::Draw(const ::Reward::RewardConfig& reward) {
    if (auto* image = icon.Get(); image && !reward.icon.empty()) image->SetSpriteName(reward.icon);
    if (auto* text = label.Get()) text->SetText(fmt::format("+{0}", reward.amount));
}

void ProgressBar::Initialize(ILevelProgressMediator& progressMediator) {
    // Lets go of an earlier source first, or both would drive the bar. The bar then stays at 0
    // until the new source first reports.
    Dispose();
    SetProgressValue(0);
    _progressMediator = &progressMediator;
    _progressMediator->OnUpdateProgress.Subscribe(this, &ProgressBar::SetProgressValue);
}

void ProgressBar::SetProgressValue(float value) {
    if (auto* image = fill.Get()) image->fillAmount = value;
}

// Clearing the pointer makes a repeated call do nothing, which matters because Initialize and
// OnDestroy both come through here. The mediator is held by plain pointer and must live until this
// has run.
void ProgressBar::Dispose() {
    if (_progressMediator)
        _progressMediator->OnUpdateProgress.Unsubscribe(this, &ProgressBar::SetProgressValue);
    _progressMediator = nullptr;
}

void RadialProgress::Awake() {
    if (auto* image = fill.Get()) {
        image->type = engine::ui::ImageType::Filled;
        image->fillMethod = engine::ui::FillMethod::Radial360;
    }
}

void RadialProgress::SetProgress(float progress) {
    if (auto* image = fill.Get()) image->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

// Runs from the present fill to progress, which is not clamped here, unlike in the immediate
// overload. The newest tween is stored for Reset to kill. Without a fill image the caller gets an
// empty tween.
engine::Tween RadialProgress::SetProgress(float progress, float duration) {
    engine::ui::Image* image = fill.Get();
    if (!image) return {};
    _continuousProgress = engine::Tweens::To(
                              *image, [](engine::ui::Image& i) { return i.fillAmount; },
                              [](engine::ui::Image& i, float a) { i.fillAmount = a; }, progress, duration)
                              .SetLink(gameObject());
    return _continuousProgress;
}

void RadialProgress::Reset() {
    // The tween is killed before the ring is emptied, or its next step would write over the 0.
    _continuousProgress.Kill();
    _continuousProgress = {};
    SetProgress(0);
}

// Switches only the drawing of the two images; the fill amount and a running tween are left alone.
void RadialProgress::Enable(bool state) {
    if (auto* image = fill.Get()) image->SetEnabled(state);
    if (auto* image = mainPart.Get()) image->SetEnabled(state);
}

namespace {
using engine::Propose;

const engine::ComponentRegistration<BounceButton> kBounce("BounceButton", [](auto& type) {
    type.Reference("rect", &BounceButton::rect, Propose::SameObject);
    type.Field("maxSize", &BounceButton::maxSize);
    type.Field("minSize", &BounceButton::minSize);
    type.Field("targetSize", &BounceButton::targetSize);
    type.Field("time", &BounceButton::time);
    // Zero passes and makes each scaling last 0 seconds.
    type.Check([](const BounceButton& b) { return b.time >= 0 ? "" : "time must not be negative"; });
});
const engine::ComponentRegistration<ClickAnimationComponent> kClick(
    "ClickAnimationComponent", [](auto& type) {
        // Optional because a click without a target is handled with a warning. The scale values
        // are not registered, so assets cannot set them.
        type.Reference("rect", &ClickAnimationComponent::rect, Propose::SameObject).Optional();
    });
const engine::ComponentRegistration<CurrencyWidget> kCurrency("CurrencyWidget", [](auto& type) {
    type.Field("resourceType", &CurrencyWidget::resourceType);
    type.Reference("label", &CurrencyWidget::label, Propose::SelfOrDescendants);
    // May be left unset, so callers of TargetPoint have to expect null.
    type.Reference("targetPoint", &CurrencyWidget::targetPoint, Propose::None).Optional();
});
const engine::ComponentRegistration<NoThanksButton> kNoThanks("NoThanksButton", [](auto& type) {
    type.Reference("label", &NoThanksButton::label, Propose::SameObject);
});
const engine::ComponentRegistration<RewardWidget> kReward("RewardWidget", [](auto& type) {
    type.Reference("icon", &RewardWidget::icon, Propose::None);
    type.Reference("label", &RewardWidget::label, Propose::None);
    type.Reference("startedPoint", &RewardWidget::startedPoint, Propose::None).Optional();
});
const engine::ComponentRegistration<ProgressBar> kBar("ProgressBar", [](auto& type) {
    type.Reference("fill", &ProgressBar::fill, Propose::SelfOrDescendants);
});
const engine::ComponentRegistration<RadialProgress> kRadial("RadialProgress", [](auto& type) {
    type.Reference("mainPart", &RadialProgress::mainPart, Propose::None);
    type.Reference("fill", &RadialProgress::fill, Propose::None);
});
}  // namespace

}  // namespace UI::Components
