#pragma once
// The real game scene with real levels and object prefabs, for taking and carrying.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lifetime.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/Characters/ObjectJoint.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/PlacementPoint.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButton.h"
#include "tests/game/Game/Characters/HeroScenario.h"

namespace carrytest {

using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;
using Game::InteractiveObjects::Hold::BaseHold;
using Game::InteractiveObjects::Hold::HoldManager;

// "hero.start", "hold.complete", ... in the order raised, from the heroes and objects watched.
struct EventLog {
    std::vector<std::string> lines;
    // Undone before the scene goes (a hero that is destroyed still lets go of its hold),
    // except on components already destroyed, whose events went with them.
    std::vector<std::function<void()>> undo;
    ~EventLog() {
        for (auto& u : undo) u();
    }

    template <class E, class F>
    void Add(engine::Component& owner, E& event, F handler) {
        const engine::EventToken token = event.Subscribe(std::move(handler));
        undo.push_back([alive = engine::Ref<engine::Component>(&owner), &event, token] {
            if (alive) event.Unsubscribe(token);
        });
    }

    void Watch(HeroRoot& hero) {
        auto* capture = hero.Capture();
        const std::string name = hero.gameObject().name();
        Add(*capture, capture->OnCaptureStart,
            [this, name](HeroRoot*, BaseHold*, float) { lines.push_back(name + ".start"); });
        Add(*capture, capture->OnCaptureComplete,
            [this, name](HeroRoot*, BaseHold*) { lines.push_back(name + ".complete"); });
        Add(*capture, capture->OnCaptureLost,
            [this, name](HeroRoot*, BaseHold*) { lines.push_back(name + ".lost"); });
    }
    void Watch(InteractiveObjectRoot& object) {
        HoldManager* manager = object.HoldManager();
        auto add = [this](const char* what) {
            return [this, what](BaseHold*, HeroRoot* hero) {
                lines.push_back(std::string("hold.") + what + (hero ? ":" + hero->gameObject().name() : ""));
            };
        };
        Add(*manager, manager->OnHoldStart, add("start"));
        Add(*manager, manager->OnHoldComplete, add("complete"));
        Add(*manager, manager->OnHoldEnd, add("end"));
        Add(*manager, manager->OnHoldBreak, add("break"));
    }
    void Clear() { lines.clear(); }
};

struct CarryScenario : herotest::HeroScenario {
    using HeroScenario::HeroScenario;

    InteractiveObjectRoot& Object(const std::string& name) {
        std::vector<InteractiveObjectRoot*> all;
        world.activeScene().FindObjectsOfType(all, true);
        for (auto* object : all)
            if (object->gameObject().name() == name) return *object;
        throw std::runtime_error("no object named " + name);
    }

    // A copy of a prefab placed in the level, as the level loader would place it; prepare
    // may set its fields before it starts.
    engine::GameObject& Place(const std::string& prefab, const engine::Vector3& at,
                              const std::function<void(engine::GameObject&)>& prepare = {}) {
        const engine::GameObject* source = engine::Resources::Load(prefab);
        if (!source) throw std::runtime_error("no prefab " + prefab);
        engine::GameObject& copy = engine::Instantiate(*source, at, engine::Quaternion(1, 0, 0, 0));
        if (prepare) prepare(copy);
        Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(copy);
        world.StepFrames(1);
        return copy;
    }
    InteractiveObjectRoot& Spawn(const std::string& prefab, const engine::Vector3& at) {
        return *Place(prefab, at).GetComponent<InteractiveObjectRoot>();
    }

    // Moves the pressed finger to offset from the press point and steps dt seconds.
    void Steer(engine::Vector2 offset, double dt) {
        engine::input::InputSystem::Get().Queue(engine::input::InputEvent::Pointer(
            engine::input::InputEventType::PointerMove, 0, kPress + offset));
        world.Step(dt);
    }

    // A click on the HUD switch button, as a second finger would make it (queued: it lands
    // in the next step).
    void PressSwitchButton() {
        auto* button = world.activeScene().FindObjectOfType<UI::Game::HeroSwitch::HeroSwitchButton>();
        const engine::Vector2 at =
            button->view->button->gameObject().GetComponent<engine::ui::RectTransform>()->screenPosition();
        auto& input = engine::input::InputSystem::Get();
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 1, at));
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerUp, 1, at));
    }

    void Drop() {
        Scene().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::DropButtonClickSignal>();
    }

    static BaseHold& Hold(InteractiveObjectRoot& object, const std::string& name) {
        for (const auto& hold : object.HoldManager()->holdable)
            if (hold && hold->gameObject().name() == name) return *hold;
        throw std::runtime_error("no hold named " + name);
    }
    static engine::Rigidbody& Body(InteractiveObjectRoot& object) { return *object.Physic()->Rigidbody(); }
    static engine::Transform& Placement(HeroRoot& hero) {
        return *hero.gameObject()
                    .GetComponentInChildren<Game::InteractiveObjects::PlacementPoint>(true)
                    ->Point();
    }
    static engine::Outline& OutlineOf(InteractiveObjectRoot& object) {
        return *object.gameObject().GetComponentInChildren<engine::Outline>(true);
    }
    // The hero's capture volume touching the hold, as the physics would report it.
    static void Touch(HeroRoot& hero, BaseHold& hold) {
        hero.Capture()->observer->OnTriggerEnter(*hold.gameObject().GetComponent<engine::Collider>());
    }

    // Walks the selected hero along the joystick direction (screen x, y) until its capture
    // starts, at most two seconds; then lets go of the joystick.
    bool WalkIntoHold(HeroRoot& hero, engine::Vector2 direction) {
        bool started = false;
        engine::Lifetime listening;
        hero.Capture()->OnCaptureStart.Subscribe(listening.Token(),
                                                 [&](HeroRoot*, BaseHold*, float) { started = true; });
        Push(direction * 400.0f);
        for (int i = 0; i < 120 && !started; ++i) world.Step();
        Release();
        return started;
    }
};

}  // namespace carrytest
