#include "game/UI/Game/Stars/StarsPanel.h"

#include "engine/core/GameObject.h"

namespace UI::Game::Stars {

void StarsPanel::Start() {
    if (!_starsService) return;
    _starsService->OnStarsCountChange.Subscribe(this, &StarsPanel::OnStarsCountChange);
    _subscribed = true;
}

void StarsPanel::OnDestroy() {
    if (_subscribed) _starsService->OnStarsCountChange.Unsubscribe(this, &StarsPanel::OnStarsCountChange);
}

void StarsPanel::OnStarsCountChange(int count) {
    for (size_t i = 0; i < _stars.size(); ++i) {
        ProgressBarStar* s = _stars[i].Get();
        if (!s) continue;
        if (count < static_cast<int>(i) + 1)
            s->Hide();
        else
            s->Show();
    }
}

}  // namespace UI::Game::Stars
