#pragma once
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "game/Game/Common/TriggerObserver.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
}

namespace Game::Characters {

class HeroRoot;
class HeroSelector;

// The hero's side of a hold: the selected hero that walks into a free hold starts a
// capture, owns the hold after captureDelay seconds of game time, and lets go when it
// walks off too early, when the drop button is pressed, or when the object side asks.
class ObjectCapture : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    using BaseHold = InteractiveObjects::Hold::BaseHold;

    engine::Ref<HeroRoot> root;
    engine::Ref<HeroSelector> selector;
    engine::Ref<Common::TriggerObserver> observer;
    float captureDelay = 1;  // seconds from the start to the completion of a capture

    engine::Event<engine::OwnedBy<ObjectCapture>, HeroRoot*, BaseHold*, float> OnCaptureStart;
    engine::Event<engine::OwnedBy<ObjectCapture>, HeroRoot*, BaseHold*> OnCaptureComplete;
    engine::Event<engine::OwnedBy<ObjectCapture>, HeroRoot*, BaseHold*> OnCaptureLost;

    void Construct(engine::di::SignalBus& signalBus) { _signalBus = &signalBus; }
    engine::GameObject& InjectReference() override { return gameObject(); }

    // During the delay as well as after completion.
    bool HasCapturedObject() const { return _currentHold.Get() != nullptr; }
    BaseHold* CurrentHold() const { return _currentHold.Get(); }

    // Lets go of the current hold, if any, at the object side's asking.
    void EndCapture();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCloseToHold(engine::Collider* other);
    void OnFarFromHold(engine::Collider* other);
    void OnDropButtonClick();
    bool TryCapture(BaseHold& hold);
    void StartCapture();
    engine::Routine Capture(engine::Ref<BaseHold> hold);
    void Release();
    bool IsSelected() const;
    bool StandsInHoldOf(const InteractiveObjects::InteractiveObjectRoot& object) const;
    static bool IsAtRest(const InteractiveObjects::InteractiveObjectRoot& object);

    static constexpr float kRestSpeed = 0.05f;  // metres per second

    engine::Ref<BaseHold> _currentHold;
    // Holds the capture volume is inside now, free or not, in the order entered.
    std::vector<engine::Ref<BaseHold>> _standingIn;
    // What the object side last made it let go of, while it may still lie in its reach.
    engine::Ref<InteractiveObjects::InteractiveObjectRoot> _letGoOf;
    bool _hadHold = false;  // _currentHold was set: tells a destroyed hold from no hold
    engine::di::SignalBus* _signalBus = nullptr;
    bool _subscribed = false;
};

}  // namespace Game::Characters
