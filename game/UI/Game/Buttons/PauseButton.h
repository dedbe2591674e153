/*
 * Declares the button whose click hook starts a coroutine on the window service handed to
 * Construct.
 */
#pragma once
#include "game/UI/Game/Buttons/BaseButton.h"
#include "packages/windows/Runtime/Windows/IWindowService.h"

namespace UI::Game::Buttons {

// Opens the pause window.
class PauseButton : public BaseButton {
public:
    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService) {
        _windowService = &windowService;
    }

protected:
    void Onclick() override;

private:
    engine::Task<> ShowPause();

    // Null until Construct runs; a click before that opens nothing.
    com::velmoor::windows::Runtime::Windows::IWindowService* _windowService = nullptr;
};

}  // namespace UI::Game::Buttons
