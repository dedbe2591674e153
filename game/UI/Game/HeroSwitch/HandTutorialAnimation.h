#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace UI::Game::HeroSwitch {

// The hand's endless pulse: one scale-down-and-back sequence after another while wanted.
class HandTutorialAnimation {
public:
    explicit HandTutorialAnimation(engine::ui::Image* view) : _view(view) {}
    ~HandTutorialAnimation() { Bounce(false); }
    HandTutorialAnimation(const HandTutorialAnimation&) = delete;
    HandTutorialAnimation& operator=(const HandTutorialAnimation&) = delete;

    void Bounce(bool state);
    void StopBounce();
    bool IsBouncing() const { return _bounce.IsActive(); }

private:
    void StartBounce();

    engine::Ref<engine::ui::Image> _view;
    engine::Sequence _bounce;
    bool _needBounce = false;
    // The sequence's kill callback may outlive this object (it runs from the tween system).
    std::shared_ptr<HandTutorialAnimation*> _self = std::make_shared<HandTutorialAnimation*>(this);
};

}  // namespace UI::Game::HeroSwitch
