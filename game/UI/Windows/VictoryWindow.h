#pragma once
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Reward/IGameRewardService.h"
#include "game/Reward/ILevelRewardProvider.h"
#include "game/UI/Components/RewardWidget.h"
#include "game/UI/Windows/BaseCameraWindow.h"
#include "game/UI/Windows/VictoryStarsAnimation.h"

namespace UI::Windows {

// Shown after a win: its content fades in, the stars play, and the level's reward is
// credited as it opens, whichever button the player then presses. Its buttons are wired
// only while it is shown, so a hidden window never reacts to a click. Levels opens the
// levels screen over it; back from there it shows again as it was, paying nothing more.
class VictoryWindow : public BaseCameraWindow {
public:
    static constexpr float kContentFadeDuration = 0.3f;  // seconds

    engine::Ref<engine::ui::Button> nextLevelButton;
    engine::Ref<engine::ui::Button> restartLevelButton;
    engine::Ref<engine::ui::Button> levelsButton;
    engine::Ref<VictoryStarsAnimation> starsAnimation;
    engine::Ref<Components::RewardWidget> rewardWidget;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, engine::di::SignalBus& signalBus,
                   ::Reward::ILevelRewardProvider& levelRewardProvider,
                   ::Reward::IGameRewardService& rewardService);

    void Start() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnNextClick();
    void OnRestartClick();
    void OnLevelsClick();

    engine::di::SignalBus* _signalBus = nullptr;
    ::Reward::ILevelRewardProvider* _levelRewardProvider = nullptr;
    ::Reward::IGameRewardService* _rewardService = nullptr;
    bool _opened = false;  // the opening (fade, stars, reward) has played
};

}  // namespace UI::Windows
