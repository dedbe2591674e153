/*
 * Copies the progress raised by one mediator into the fill image, following at most one mediator
 * at a time.
 */
#include "game/UI/Components/ProgressBar.h"

#include "engine/core/GameObject.h"

namespace UI::Components {

void ProgressBar::Initialize(ILevelProgressMediator& progressMediator) {
    // Leaves an earlier mediator, so two sources never drive the bar together.
    Dispose();
    SetProgressValue(0);
    _progressMediator = &progressMediator;
    _progressMediator->OnUpdateProgress.Subscribe(this, &ProgressBar::SetProgressValue);
}

void ProgressBar::SetProgressValue(float value) {
    if (auto* image = fill.Get()) image->fillAmount = value;
}

void ProgressBar::Dispose() {
    if (_progressMediator)
        _progressMediator->OnUpdateProgress.Unsubscribe(this, &ProgressBar::SetProgressValue);
    // Cleared so that a repeated Dispose, such as the one from OnDestroy, does nothing.
    _progressMediator = nullptr;
}

}  // namespace UI::Components
