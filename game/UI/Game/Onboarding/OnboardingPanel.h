#pragma once
#include <vector>

#include "engine/assets/PrefabRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/InteractiveObjects/Services/NecessaryObjectsEvents.h"
#include "game/GameInput/IInputService.h"
#include "packages/userprofile/UserProfile.h"

namespace UI::Game::Onboarding {

// What a new player needs on the first levels of the order, before knowing anything:
// a hand that shows the drag until the first drag, one line saying the goal, a mark over
// every object the level needs, and, for a press that misses the joystick, a cue where
// to drag instead. On later levels only the cue remains, until the first drag.
class OnboardingPanel : public engine::Component {
public:
    using NecessaryLevelObjects = ::Game::InteractiveObjects::Services::NecessaryLevelObjects;
    using NecessaryObjectsEvents = ::Game::InteractiveObjects::Services::NecessaryObjectsEvents;
    using InteractiveObjectRoot = ::Game::InteractiveObjects::InteractiveObjectRoot;

    int levelsWithOnboarding = 2;  // the first places of the level order that teach
    engine::Ref<engine::ui::RectTransform> hand;
    engine::Vector2 handTravel{0, 320};  // canvas units the hand drags over
    float handStrokeSeconds = 1.1f;
    engine::Ref<engine::ui::CanvasGroup> goalLine;
    float goalLineSeconds = 6;  // it stays this long after the first drag
    engine::Ref<engine::ui::CanvasGroup> dragCue;
    float dragCueSeconds = 1.2f;
    engine::PrefabRef<> objectMark;  // floats over each necessary object
    engine::Vector3 markOffset{0, 0.85f, 0};

    void Construct(com::velmoor::userprofile::UserProfile& profile, GameInput::IInputService& input,
                   NecessaryLevelObjects& necessaryObjects, NecessaryObjectsEvents& objectsEvents) {
        _profile = &profile;
        _input = &input;
        _necessaryObjects = &necessaryObjects;
        _objectsEvents = &objectsEvents;
    }

    bool Teaching() const { return _teaching; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Mark {
        engine::Ref<InteractiveObjectRoot> object;
        engine::Ref<engine::GameObject> view;
    };

    void OnFirstDrag();
    void OnPointer(const engine::input::InputEvent& e);
    void OnObjectRegistered(InteractiveObjectRoot* object);
    void OnDelivered(InteractiveObjectRoot* object) { ShowMark(object, false); }
    void OnTakenOut(InteractiveObjectRoot* object) { ShowMark(object, true); }
    void ShowMark(InteractiveObjectRoot* object, bool state);
    void PlayHand();
    void ShowCue();
    bool OnJoystick(engine::Vector2 screen) const;
    static engine::Tween Fade(engine::ui::CanvasGroup& group, float alpha, float duration);

    com::velmoor::userprofile::UserProfile* _profile = nullptr;
    GameInput::IInputService* _input = nullptr;
    NecessaryLevelObjects* _necessaryObjects = nullptr;
    NecessaryObjectsEvents* _objectsEvents = nullptr;
    std::vector<Mark> _marks;
    engine::Sequence _handStroke;
    engine::Tween _cueFade;
    bool _teaching = false;
    bool _dragged = false;
    bool _subscribed = false;
};

}  // namespace UI::Game::Onboarding
