#pragma once
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/UI/Components/CurrencyWidget.h"
#include "game/UI/Game/Buttons/BaseButton.h"
#include "game/UI/Windows/BaseCameraWindow.h"
#include "packages/userprofile/UserProfile.h"

namespace UI::Windows {

// The in-level HUD. It shows the level number until the player starts, then the level
// progress, the necessary objects and the pause and restart buttons; the coin count
// shows throughout.
class GameWindow : public BaseCameraWindow {
public:
    static constexpr float kRevealDuration = 0.4f;

    engine::Ref<engine::ui::Text> levelLabel;
    engine::Ref<Components::CurrencyWidget> currencyWidget;
    engine::Ref<UI::Game::Buttons::BaseButton> pauseButton;
    engine::Ref<UI::Game::Buttons::BaseButton> restartButton;
    engine::Ref<engine::ui::CanvasGroup> levelLabelGroup;
    engine::Ref<engine::ui::CanvasGroup> levelProgressGroup;
    engine::Ref<engine::ui::CanvasGroup> necessaryObjectsGroup;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, engine::di::SignalBus& signalBus,
                   com::velmoor::userprofile::UserProfile& userProfile,
                   ::Game::Levels::Progress::LevelProgress& levelProgress);

    void Start() override;
    void OnDestroy() override;
    engine::Task<> Show() override;

private:
    void StartGameListener();
    void Fade(engine::ui::CanvasGroup* group, float alpha);

    engine::di::SignalBus* _signalBus = nullptr;
    com::velmoor::userprofile::UserProfile* _userProfile = nullptr;
    ::Game::Levels::Progress::LevelProgress* _levelProgress = nullptr;
    bool _subscribed = false;
};

}  // namespace UI::Windows
