#pragma once
#include "engine/di/SignalBus.h"
#include "game/UI/Game/Buttons/BaseButton.h"
#include "packages/windows/Runtime/Windows/IWindowService.h"

namespace UI::Game::Buttons {

// Opens the skins window. It shows while the level waits for its first touch and fades out
// when the level starts, giving its corner to the pause button.
class SkinsButton : public BaseButton {
public:
    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   engine::di::SignalBus& signalBus) {
        _windowService = &windowService;
        _signalBus = &signalBus;
    }

    void Start() override;
    void OnDestroy() override;

protected:
    void Onclick() override;

private:
    void OnStartGame() { Hide(); }
    engine::Task<> ShowSkins();

    com::velmoor::windows::Runtime::Windows::IWindowService* _windowService = nullptr;
    engine::di::SignalBus* _signalBus = nullptr;
    bool _subscribed = false;
};

}  // namespace UI::Game::Buttons
