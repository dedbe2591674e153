#include "game/UI/Game/Onboarding/OnboardingPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/GameInput/JoystickController.h"

namespace UI::Game::Onboarding {

namespace {
constexpr float kHandFade = 0.2f;
constexpr float kHandRest = 0.35f;  // seconds between two strokes
constexpr float kCueFade = 0.15f;
}  // namespace

void OnboardingPanel::Start() {
    _teaching = _profile && _profile->Level() < levelsWithOnboarding;
    if (goalLine) goalLine->gameObject().SetActive(_teaching);
    if (hand) hand->gameObject().SetActive(_teaching);
    if (dragCue) dragCue->alpha = 0;
    engine::input::InputSystem::Get().pointerEvent.Subscribe(this, &OnboardingPanel::OnPointer);
    if (_input) _input->Joystick().OnDrag.Subscribe(this, &OnboardingPanel::OnFirstDrag);
    if (_teaching && _necessaryObjects && _objectsEvents) {
        for (InteractiveObjectRoot* object : _necessaryObjects->Items()) OnObjectRegistered(object);
        _necessaryObjects->OnAddItem.Subscribe(this, &OnboardingPanel::OnObjectRegistered);
        _objectsEvents->OnShipmentAreaEnter.Subscribe(this, &OnboardingPanel::OnDelivered);
        _objectsEvents->OnShipmentAreaExit.Subscribe(this, &OnboardingPanel::OnTakenOut);
    }
    _subscribed = true;
    if (_teaching) PlayHand();
}

void OnboardingPanel::OnDestroy() {
    if (!_subscribed) return;
    engine::input::InputSystem::Get().pointerEvent.Unsubscribe(this, &OnboardingPanel::OnPointer);
    if (_input) _input->Joystick().OnDrag.Unsubscribe(this, &OnboardingPanel::OnFirstDrag);
    if (_teaching && _necessaryObjects && _objectsEvents) {
        _necessaryObjects->OnAddItem.Unsubscribe(this, &OnboardingPanel::OnObjectRegistered);
        _objectsEvents->OnShipmentAreaEnter.Unsubscribe(this, &OnboardingPanel::OnDelivered);
        _objectsEvents->OnShipmentAreaExit.Unsubscribe(this, &OnboardingPanel::OnTakenOut);
    }
    for (const Mark& mark : _marks)
        if (mark.view) engine::Destroy(*mark.view);
}

// The marks are scene objects of their own: they neither turn nor tilt with what they mark.
void OnboardingPanel::LateUpdate() {
    for (const Mark& mark : _marks) {
        if (!mark.view) continue;
        if (!mark.object) {
            engine::Destroy(*mark.view);
            continue;
        }
        mark.view->transform().SetPosition(mark.object->transform().position() + markOffset);
    }
}

void OnboardingPanel::OnObjectRegistered(InteractiveObjectRoot* object) {
    const engine::GameObject* prefab = objectMark.Get();
    if (!object || !prefab) return;
    for (const Mark& mark : _marks)
        if (mark.object.Get() == object) return;
    engine::GameObject& view = engine::Instantiate(*prefab);
    view.transform().SetPosition(object->transform().position() + markOffset);
    _marks.push_back({object, &view});
}

void OnboardingPanel::ShowMark(InteractiveObjectRoot* object, bool state) {
    for (const Mark& mark : _marks)
        if (mark.object.Get() == object && mark.view) mark.view->SetActive(state);
}

void OnboardingPanel::OnFirstDrag() {
    if (_dragged) return;
    _dragged = true;
    if (_handStroke.IsActive()) _handStroke.Kill(false);
    if (hand) hand->gameObject().SetActive(false);
    if (engine::ui::CanvasGroup* line = goalLine.Get(); line && _teaching)
        Fade(*line, 0, 0.5f).SetDelay(goalLineSeconds);
}

// A stroke: the hand comes in where a thumb would rest, drags up as the joystick wants,
// lifts off, and starts again until the player has dragged once.
void OnboardingPanel::PlayHand() {
    engine::ui::RectTransform* view = hand.Get();
    auto* image = view ? view->gameObject().GetComponent<engine::ui::Graphic>() : nullptr;
    if (!view || !image) return;
    const engine::Vector2 from = view->anchoredPosition;
    engine::Ref<engine::ui::RectTransform> handle(view);
    engine::Ref<engine::ui::Graphic> graphic(image);
    const auto alpha = [graphic](float a, float d) {
        return engine::Tweens::To(
                   *graphic, [](engine::ui::Graphic& g) { return g.color.a; },
                   [](engine::ui::Graphic& g, float v) { g.color.a = v; }, a, d)
            .SetLink(graphic->gameObject());
    };
    _handStroke = engine::Tweens::Sequence();
    _handStroke
        .AppendCallback([handle, graphic, from] {
            if (handle) handle->anchoredPosition = from;
            if (graphic) graphic->color.a = 0;
        })
        .Append(alpha(1, kHandFade))
        .Append(engine::Tweens::To(
                    *view, [](engine::ui::RectTransform& r) { return r.anchoredPosition; },
                    [](engine::ui::RectTransform& r, engine::Vector2 p) { r.anchoredPosition = p; },
                    from + handTravel, handStrokeSeconds)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLink(view->gameObject()))
        .Append(alpha(0, kHandFade))
        .AppendInterval(kHandRest)
        .SetLoops(-1)
        .SetLink(gameObject());
}

void OnboardingPanel::OnPointer(const engine::input::InputEvent& e) {
    if (e.type != engine::input::InputEventType::PointerDown ||
        e.device != engine::input::InputDevice::Pointer)
        return;
    if (_dragged && !_teaching) return;
    if (!OnJoystick(e.position)) ShowCue();
}

bool OnboardingPanel::OnJoystick(engine::Vector2 screen) const {
    auto* controller = _input ? dynamic_cast<GameInput::JoystickController*>(&_input->Joystick()) : nullptr;
    engine::ui::Joystick* joystick = controller ? controller->joystick.Get() : nullptr;
    auto* area = joystick ? joystick->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    return !area || area->ContainsScreenPoint(screen);  // unknown: no cue rather than a wrong one
}

void OnboardingPanel::ShowCue() {
    engine::ui::CanvasGroup* cue = dragCue.Get();
    if (!cue) return;
    if (_cueFade.IsActive()) _cueFade.Kill(false);
    engine::Ref<engine::ui::CanvasGroup> handle(cue);
    engine::Sequence blink = engine::Tweens::Sequence();
    blink.Append(Fade(*cue, 1, kCueFade)).AppendInterval(dragCueSeconds).Append(Fade(*cue, 0, kCueFade));
    blink.SetLink(gameObject());
    _cueFade = blink;
}

engine::Tween OnboardingPanel::Fade(engine::ui::CanvasGroup& group, float alpha, float duration) {
    return engine::Tweens::To(
               group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
               [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, alpha, duration)
        .SetLink(group.gameObject());
}

DI_REGISTER(OnboardingPanel);

namespace {
using engine::Propose;
const engine::ComponentRegistration<OnboardingPanel> kPanel("OnboardingPanel", [](auto& type) {
    type.Field("levelsWithOnboarding", &OnboardingPanel::levelsWithOnboarding);
    type.Reference("hand", &OnboardingPanel::hand, Propose::None);
    type.Field("handTravel", &OnboardingPanel::handTravel);
    type.Field("handStrokeSeconds", &OnboardingPanel::handStrokeSeconds);
    type.Reference("goalLine", &OnboardingPanel::goalLine, Propose::None);
    type.Field("goalLineSeconds", &OnboardingPanel::goalLineSeconds);
    type.Reference("dragCue", &OnboardingPanel::dragCue, Propose::None);
    type.Field("dragCueSeconds", &OnboardingPanel::dragCueSeconds);
    type.Field("objectMark", &OnboardingPanel::objectMark);
    type.Field("markOffset", &OnboardingPanel::markOffset);
});
}  // namespace

}  // namespace UI::Game::Onboarding
