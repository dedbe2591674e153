// The pause, victory, fail and skin windows, and the asset registrations of every window
// but the game window.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/Infrastructure/Sound/Sounds.h"
#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/SkinWindow.h"
#include "game/UI/Windows/VictoryWindow.h"

namespace UI::Windows {

using namespace Infrastructure::Signals;
using com::velmoor::ads::Runtime::Services::IAdsService;
using com::velmoor::windows::Runtime::Windows::IWindowService;

// The services are kept as plain pointers, not owned, and are later used without a null check, so
// Construct must come before Show and the services must outlive the window.
void VictoryWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                              engine::di::SignalBus& signalBus,
                              ::Reward::ILevelRewardProvider& levelRewardProvider,
                              ::Reward::IGameRewardService& rewardService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
    _levelRewardProvider = &levelRewardProvider;
    _rewardService = &rewardService;
}

void VictoryWindow::Start() {
    if (auto* group = canvasGroup.Get()) group->alpha = 0;
}

// The work up to the return runs inside the call itself, since this is a plain function that hands
// on the base class's task. The fade has only been started when the reward is credited.
engine::Task<> VictoryWindow::Show() {
    if (auto* group = canvasGroup.Get()) {
        engine::Tweens::To(
            *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
            [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, 1.0f, kContentFadeDuration)
            .SetLink(gameObject());
    }
    // One reward serves both the widget and the payment below. It may be absent: then nothing is
    // drawn or paid, and the window opens all the same.
    const auto& reward = _levelRewardProvider->Reward();
    if (auto* widget = rewardWidget.Get(); widget && reward) widget->Draw(*reward);
    if (auto* b = nextLevelButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnNextClick);
    if (auto* b = restartLevelButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnRestartClick);
    if (auto* stars = starsAnimation.Get()) stars->StartAnimation();
    // The level's own resource type is not consulted: a level pays coins.
    if (reward) _rewardService->GiveReward(::Reward::GameResourceType::Coins, reward->amount);
    return BaseWindow::Show();
}

// Takes off the handlers before the base class starts hiding, and keeps a later Show from
// attaching them a second time.
engine::Task<> VictoryWindow::Hide() {
    if (auto* b = nextLevelButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnNextClick);
    if (auto* b = restartLevelButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnRestartClick);
    return BaseWindow::Hide();
}

void VictoryWindow::OnNextClick() {
    _signalBus->Fire<NextLevelSignal>();
}
void VictoryWindow::OnRestartClick() {
    _signalBus->Fire<RestartLevelSignal>();
}

void FailWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                           engine::di::SignalBus& signalBus, IAdsService& adsService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
    _adsService = &adsService;
}

void FailWindow::Awake() {
    // Hidden from the start, so that the button is not seen before the delay that Show asks for.
    if (auto* b = noThanksButton.Get()) b->Hide();
    BaseWindow::Awake();
}

engine::Task<> FailWindow::Show() {
    if (auto* b = skipLevelButton.Get()) b->onClick.Subscribe(this, &FailWindow::OnSkipClick);
    if (auto* b = noThanksButton.Get()) {
        b->OnClick.Subscribe(this, &FailWindow::OnNoThanksClick);
        b->Show(kNoThanksDelay);
    }
    return BaseWindow::Show();
}

engine::Task<> FailWindow::Hide() {
    if (auto* b = skipLevelButton.Get()) b->onClick.Unsubscribe(this, &FailWindow::OnSkipClick);
    if (auto* b = noThanksButton.Get()) {
        b->OnClick.Unsubscribe(this, &FailWindow::OnNoThanksClick);
        // Hidden again so that a later Show begins from the state Awake left, with its delay ahead
        // of it.
        b->Hide();
    }
    return BaseWindow::Hide();
}

void FailWindow::OnSkipClick() {
    // The answer may come after an ad has covered the screen for a while: it reaches the
    // window only if the window is still there.
    engine::Ref<FailWindow> self(this);
    // The lambda copies the Ref, not the raw this pointer. If the window is gone when the answer
    // comes, Get() gives null and neither signal is fired.
    _adsService->ShowRewarded(kSkipPlacement, [self](bool watched) {
        if (FailWindow* window = self.Get()) window->OnRewardedResult(watched);
    });
}

// Either answer leads out of the failed attempt: a watched video skips the level, and false
// restarts it just as the no-thanks button does.
void FailWindow::OnRewardedResult(bool watched) {
    if (watched)
        _signalBus->Fire<SkipLevelSignal>();
    else
        _signalBus->Fire<RestartLevelSignal>();
}

void FailWindow::OnNoThanksClick() {
    _signalBus->Fire<RestartLevelSignal>();
}

void PauseWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                            ::Game::Services::IPauseService& pauseService,
                            Infrastructure::Sound::ISoundService* soundService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _pauseService = &pauseService;
    _soundService = soundService;
}

engine::Task<> PauseWindow::Show() {
    // Hide does not lift this pause; here Resume does, once the window has been hidden.
    _pauseService->Pause();
    if (auto* b = resumeButton.Get()) b->onClick.Subscribe(this, &PauseWindow::OnResumeClick);
    // The sound service is optional. Without it the switch gets no handler and its label keeps the
    // text it had.
    if (_soundService) {
        if (auto* b = soundButton.Get()) b->onClick.Subscribe(this, &PauseWindow::OnSoundClick);
        _soundService->OnSoundChange.Subscribe(this, &PauseWindow::DrawSound);
        // The event reports only later changes, so the label is drawn once by hand for the present
        // state.
        DrawSound(_soundService->IsSoundOn());
    }
    return BaseWindow::Show();
}

engine::Task<> PauseWindow::Hide() {
    if (auto* b = resumeButton.Get()) b->onClick.Unsubscribe(this, &PauseWindow::OnResumeClick);
    if (auto* b = soundButton.Get()) b->onClick.Unsubscribe(this, &PauseWindow::OnSoundClick);
    if (_soundService) _soundService->OnSoundChange.Unsubscribe(this, &PauseWindow::DrawSound);
    return BaseWindow::Hide();
}

void PauseWindow::OnResumeClick() {
    Resume().Forget();
}

// Hides first and runs second, so the game does not move until the hiding is complete. The service
// hides whichever window is on top, which has to be this one.
engine::Task<> PauseWindow::Resume() {
    co_await _windowService->HideTopWindow();
    _pauseService->Run();
}

// Reached only through the subscription in Show, which is made only when there is a sound service,
// so the pointer needs no check here.
void PauseWindow::OnSoundClick() {
    _soundService->ToggleSound();  // the change event redraws the switch
}

void PauseWindow::DrawSound(bool on) {
    if (auto* label = soundLabel.Get()) label->SetText((on ? kSoundOnText : kSoundOffText).str());
}

void SkinWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                           IAdsService& adsService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _adsService = &adsService;
}

void SkinWindow::Start() {
    if (auto* b = defaultSkinButton.Get()) b->onClick.Subscribe(this, &SkinWindow::OnDefaultSkinClick);
    if (auto* b = vipSkinButton.Get()) b->onClick.Subscribe(this, &SkinWindow::OnVipSkinClick);
}

void SkinWindow::OnDefaultSkinClick() {
    engine::Log::Info("default skin add");
}

void SkinWindow::OnVipSkinClick() {
    _adsService->ShowRewarded(kVipPlacement, [](bool watched) {
        engine::Log::Info(watched ? "vip and default skin add" : "default skin add");
    });
}

void VictoryStar::Start() {
    if (auto* group = tooltipGroup.Get()) group->alpha = 0;
    // Red, green and blue are left alone, so the fade brings back the image's own colour.
    if (auto* image = internalPart.Get()) image->color.a = 0;
}

engine::Tween VictoryStar::Bounce() {
    engine::ui::Image* image = outline.Get();
    // A star without an outline still takes up 2 * 0.5 = 1 second, the length of the two scalings,
    // so the caller's sequence needs no special case.
    if (!image) return engine::Tweens::Sequence().AppendInterval(2 * kBounceHalf);
    engine::Transform& t = image->transform();
    return engine::Tweens::Sequence()
        .Append(engine::DOScale(t, kBounceScale, kBounceHalf))
        .Append(engine::DOScale(t, 1.0f, kBounceHalf))
        .SetLink(gameObject());
}

// The tween reads the alpha through the first lambda and writes it through the second, touching no
// other channel. A missing image gives a plain wait of the same duration.
engine::Tween VictoryStar::FadeInternalPart(float value, float duration) {
    engine::ui::Image* image = internalPart.Get();
    if (!image) return engine::Tweens::Sequence().AppendInterval(duration);
    return engine::Tweens::To(
               *image, [](engine::ui::Image& i) { return i.color.a; },
               [](engine::ui::Image& i, float a) { i.color.a = a; }, value, duration)
        .SetLink(gameObject());
}

engine::Tween VictoryStar::FadeTooltip(float value, float duration) {
    engine::ui::CanvasGroup* group = tooltipGroup.Get();
    if (!group) return engine::Tweens::Sequence().AppendInterval(duration);
    return engine::Tweens::To(
               *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
               [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, value, duration)
        .SetLink(gameObject());
}

void VictoryStarsAnimation::StartAnimation() {
    // The count is read once, before any tween plays, so a change to it during the animation has
    // no effect. Without a service it is 0 and the stars only bounce.
    const int earned = _starsService ? _starsService->Stars() : 0;
    engine::Sequence sequence = engine::Tweens::Sequence().SetLink(gameObject());
    for (size_t i = 0; i < stars.size(); ++i) {
        // The interval is added before the null test, so an empty slot keeps its step in the row.
        sequence.AppendInterval(stepBetweenStarAnimation);
        if (VictoryStar* star = stars[i].Get())
            sequence.Join(StarAnimation(*star, static_cast<int>(i), earned));
    }
}

engine::Tween VictoryStarsAnimation::StarAnimation(VictoryStar& star, int index, int earned) {
    engine::Sequence animation = engine::Tweens::Sequence().SetLink(gameObject());
    animation.Append(star.Bounce());
    // The index counts from 0 and earned from 1. With earned = 2, index 0 passes (2 >= 1), index 1
    // passes (2 >= 2) and index 2 fails (2 >= 3).
    if (earned >= index + 1) {
        animation.Join(star.FadeInternalPart(1, starInternalPartFadeDuration));
        // The raw pointer is copied into the callback, so the sound service has to outlive the
        // sequence.
        if (auto* sound = _soundService)
            animation.InsertCallback(0, [sound] { sound->Play(Infrastructure::Sound::Sounds::kStar); });
    }
    // Equality picks a single star: with earned = 2 only index 1 shows its caption. With 0, or
    // with more earned than there are stars, none does.
    if (earned == index + 1) animation.Join(star.FadeTooltip(1, tooltipFadeDuration));
    return animation;
}

// The types listed take their services through Construct; VictoryStar has no Construct and so no
// entry.
DI_REGISTER(VictoryWindow);
DI_REGISTER(FailWindow);
DI_REGISTER(PauseWindow);
DI_REGISTER(SkinWindow);
DI_REGISTER(VictoryStarsAnimation);

namespace {
using engine::Propose;

// An empty string means no problem. Zero passes, and NaN is refused too, since NaN >= 0 is false.
std::string NonNegative(float seconds, const char* field) {
    return seconds >= 0 ? "" : std::string(field) + " must not be negative";
}

// Built during static initialisation, so nothing has to call it. The quoted names are given apart
// from the member pointers, so renaming a member does not change the name that is registered.
const engine::ComponentRegistration<VictoryWindow> kVictory("VictoryWindow", [](auto& type) {
    type.Reference("nextLevelButton", &VictoryWindow::nextLevelButton, Propose::None);
    type.Reference("restartLevelButton", &VictoryWindow::restartLevelButton, Propose::None);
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
});
const engine::ComponentRegistration<SkinWindow> kSkin("SkinWindow", [](auto& type) {
    type.Reference("defaultSkinButton", &SkinWindow::defaultSkinButton, Propose::None);
    type.Reference("vipSkinButton", &SkinWindow::vipSkinButton, Propose::None);
});
const engine::ComponentRegistration<VictoryStar> kStar("VictoryStar", [](auto& type) {
    type.Reference("outline", &VictoryStar::outline, Propose::None);
    type.Reference("internalPart", &VictoryStar::internalPart, Propose::None);
    type.Reference("tooltipGroup", &VictoryStar::tooltipGroup, Propose::None);
});
const engine::ComponentRegistration<VictoryStarsAnimation> kStars("VictoryStarsAnimation", [](auto& type) {
    // The order of this list matters: position 0 is the star for the first one earned, position 1
    // for the second.
    type.Reference("stars", &VictoryStarsAnimation::stars, Propose::SelfOrDescendants);
    type.Field("stepBetweenStarAnimation", &VictoryStarsAnimation::stepBetweenStarAnimation);
    type.Field("starInternalPartFadeDuration", &VictoryStarsAnimation::starInternalPartFadeDuration);
    type.Field("tooltipFadeDuration", &VictoryStarsAnimation::tooltipFadeDuration);
    // All three results are worked out, then the first failure is returned. With a step of -0.5
    // and a tooltip fade of -1, only the step is reported.
    type.Check([](const VictoryStarsAnimation& a) {
        for (const auto& problem :
             {NonNegative(a.stepBetweenStarAnimation, "stepBetweenStarAnimation"),
              NonNegative(a.starInternalPartFadeDuration, "starInternalPartFadeDuration"),
              NonNegative(a.tooltipFadeDuration, "tooltipFadeDuration")})
            if (!problem.empty()) return problem;
        return std::string();
    });
});
}  // namespace

}  // namespace UI::Windows
