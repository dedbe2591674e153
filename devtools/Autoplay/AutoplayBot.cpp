#include "devtools/Autoplay/AutoplayBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "devtools/LevelRun/LevelRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Game/PowerUp/BasePowerUpObject.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Game/Buttons/DropButton.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButton.h"

namespace Tools::Autoplay {
namespace {

using engine::input::InputEvent;
using engine::input::InputEventType;
using Game::Characters::HeroRoot;
using Game::Characters::LevelHeroes;
using Game::InteractiveObjects::Hold::BaseHold;
using Game::InteractiveObjects::Hold::HoldManager;

constexpr int kFinger = 0;
constexpr float kFullDeflection = 160;  // pixels from the press: beyond any joystick's radius
// The bot's hand moves at the pace it has at 60 frames a second: one finger action per
// sixtieth of a second at most (at a higher rate a click would drop a carried object
// sooner after a stop, while it still swings), and as many as the frame lasts sixtieths
// when it lasts two or more: a press with its first move, a click's press and lift, a
// lift and the press again (at a lower rate each new walk, each click and each press
// again after the camera moved would otherwise start a frame later).
constexpr float kHandPace = 1.0f / 60;
constexpr float kCornerReached = 0.2f;    // metres: aim at the next corner from this close
constexpr float kArrived = 0.25f;         // metres: a walk is done this close to its goal
constexpr float kLevelStartTimeout = 30;  // seconds from the start to a playable level

engine::Vector3 Flat(engine::Vector3 v) {
    return engine::Vector3(v.x, 0, v.z);
}

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::math::Distance(Flat(a), Flat(b));
}

std::string HeroName(const HeroRoot& hero) {
    return hero.gameObject().name();
}

// The object named name, searched through every object of the scene (active or not).
engine::GameObject* FindIn(engine::GameObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (engine::GameObject* found = FindIn(*child, name)) return found;
    return nullptr;
}

// The centre of a button on screen, if it is shown and can be pressed.
std::optional<engine::Vector2> ButtonCentre(engine::ui::Button* button) {
    if (!button || !button->IsInteractable()) return std::nullopt;
    engine::ui::RectTransform& rect = engine::ui::RectTransformOf(button->gameObject());
    if (!rect.isLaidOut()) return std::nullopt;
    const engine::Vector2* c = rect.screenCorners();
    return (c[0] + c[2]) * 0.5f;
}

}  // namespace

AutoplayBot::AutoplayBot(std::filesystem::path assetsFolder, std::filesystem::path plansFolder)
    : _assets(std::move(assetsFolder)),
      _plans(plansFolder.empty() ? _assets / Infrastructure::Development::LevelRun::kLevelsFolder
                                 : std::move(plansFolder)) {}

std::string AutoplayBot::Summary() const {
    switch (_state) {
        case State::Won:
            return fmt::format("{} won in {:.2f} s with {} star{}", _level, _winningTime, _stars,
                               _stars == 1 ? "" : "s");
        case State::Failed:
            return fmt::format("{}: {}", _level.empty() ? "autoplay" : _level, _failure);
        case State::Playing:
            if (_stepIndex >= _plan.steps.size())
                return fmt::format("{}: the plan's {} steps are done, waiting for the victory", _level,
                                   _plan.steps.size());
            return fmt::format("{}: playing step {} of {}", _level, _stepIndex + 1, _plan.steps.size());
        case State::WaitingForLevel:
            break;
    }
    return "autoplay: waiting for a level";
}

void AutoplayBot::Fail(const std::string& why) {
    ReleaseFinger();
    _failure = why;
    _state = State::Failed;
}

void AutoplayBot::Update(float dt) {
    if (finished()) return;
    engine::SceneManager& scenes = engine::Engine::Current()->scenes();
    engine::Scene* scene = scenes.activeScene();
    if (_state == State::WaitingForLevel) {
        _waited += dt;
        if (_waited > kLevelStartTimeout) {
            Fail(fmt::format("no level started within {:.0f} s", kLevelStartTimeout));
            return;
        }
    }
    if (!scene || scene->name() != "Game" || scenes.pendingLoad()) {
        _scene = nullptr;
        return;
    }
    if (scene != _scene) {
        auto* context = engine::di::ContextModule::Get().FindSceneContext(*scene);
        if (!context) return;
        BeginLevel(*scene, context->container());
        if (finished()) return;
    }
    if (_state == State::Playing) Play(dt);
}

void AutoplayBot::BeginLevel(engine::Scene& scene, engine::di::DiContainer& container) {
    auto* level = scene.FindObjectOfType<Game::Levels::GameLevel>();
    auto* heroes = container.TryResolve<LevelHeroes>();
    if (!level || !heroes || !heroes->SelectedHero()) return;  // the level is still being set up
    _scene = &scene;
    _container = &container;
    _level = level->gameObject().name();
    if (auto clone = _level.find("(Clone)"); clone != std::string::npos) _level.erase(clone);
    using Infrastructure::Development::LevelRun;
    if (std::string error = LevelRun::CheckName(_level, LevelRun::Levels(_assets)); !error.empty()) {
        Fail(error);
        return;
    }
    try {
        _plan = SolutionPlan::Load(SolutionPlan::PathFor(_plans, _level));
    } catch (const SolutionPlanError& e) {
        Fail(e.what());
        return;
    }
    // The bus and this handler go with the scene; the flag is all the bot keeps.
    auto won = std::make_shared<bool>(false);
    container.Resolve<engine::di::SignalBus>().Subscribe<Infrastructure::Signals::VictoryLevelSignal>(
        [won] { *won = true; });
    _wonFlag = won;
    _stepIndex = 0;
    _stepStarted = false;
    _afterPlan = 0;
    _fingerDown = false;
    _state = State::Playing;
    engine::Log::Info("Autoplay: {} from {} ({} steps)", _level,
                      SolutionPlan::PathFor(_plans, _level).string(), _plan.steps.size());
}

void AutoplayBot::Play(float dt) {
    if (*_wonFlag) {
        ReleaseFinger();
        _winningTime = _container->Resolve<Game::Levels::Times::ILevelTimeService>().CurrentTime();
        _stars = _container->Resolve<Game::Levels::Stars::ILevelStarsService>().Stars();
        _state = State::Won;
        engine::Log::Info("Autoplay: {}", Summary());
        return;
    }
    HeroRoot* hero = _container->Resolve<LevelHeroes>().SelectedHero();
    if (!hero) return;
    if (_stepIndex >= _plan.steps.size()) {
        ReleaseFinger();
        _afterPlan += dt;
        if (_afterPlan > _plan.victoryTimeout)
            Fail(fmt::format("the plan's {} steps are done but the level was not won within {:.0f} s",
                             _plan.steps.size(), _plan.victoryTimeout));
        return;
    }
    const PlanStep& step = _plan.steps[_stepIndex];
    if (!_stepStarted) {
        _stepStarted = true;
        _stepTime = 0;
        _stepHold = nullptr;
        _stepHero = hero;
        if (step.kind == PlanStep::Kind::Collect) {
            engine::GameObject* pickUp = FindNamed(step.target);
            _stepFound = pickUp && pickUp->GetComponent<Game::PowerUp::BasePowerUpObject>();
        }
        _clickPhase = 0;
        _sinceHandAction = kHandPace;
        _stepCount = _container->Resolve<Game::InteractiveObjects::Services::NecessaryLevelObjects>()
                         .InShipmentAreaCount();
    }
    _stepTime += dt;
    _lastDt = dt;
    // A frame gives the hand as many sixtieths as it lasts (a sixtieth at least, so that a
    // hand that has waited acts at once, and no more, so that it never acts twice in a
    // frame at 60).
    _sinceHandAction = std::min(_sinceHandAction + dt, std::max(dt, kHandPace));
    if (RunStep(step, *hero)) {
        ++_stepIndex;
        _stepStarted = false;
        return;
    }
    if (finished()) return;
    if (_stepTime > step.timeout) {
        std::string what;
        switch (step.kind) {
            case PlanStep::Kind::Take: {
                const auto* hold = static_cast<const BaseHold*>(_stepHold);
                what = hold
                           ? fmt::format("could not reach hold {}/{}", step.target, hold->gameObject().name())
                           : fmt::format("could not take {}", step.target);
                break;
            }
            case PlanStep::Kind::Deliver:
                what = fmt::format("could not bring an object into {}", step.target);
                break;
            case PlanStep::Kind::Recruit:
                what = fmt::format("could not bring {} into the team", step.target);
                break;
            case PlanStep::Kind::Collect:
                what = fmt::format("could not collect {}", step.target);
                break;
            case PlanStep::Kind::Switch:
                what = "could not switch to another hero";
                break;
            case PlanStep::Kind::Drop:
                what = "could not put down what it holds";
                break;
            default:
                what = fmt::format("could not finish '{}'", step.text);
                break;
        }
        Fail(fmt::format("step {} (line {}): hero {} {} within {:.0f} s", _stepIndex + 1, step.line,
                         HeroName(*hero), what, step.timeout));
    }
}

bool AutoplayBot::RunStep(const PlanStep& step, HeroRoot& hero) {
    switch (step.kind) {
        case PlanStep::Kind::Take:
            return Take(step, hero);
        case PlanStep::Kind::Deliver:
            return Deliver(step, hero);
        case PlanStep::Kind::Recruit:
            return Recruit(step, hero);
        case PlanStep::Kind::Collect:
            return Collect(step, hero);
        case PlanStep::Kind::Switch:
        case PlanStep::Kind::Drop:
        case PlanStep::Kind::Press:
            return Click(step, hero);
        case PlanStep::Kind::Wait:
            ReleaseFinger();
            return _stepTime >= step.seconds;
        case PlanStep::Kind::Go:
            return Steer(hero, step.point, kArrived) && (ReleaseFinger(), true);
        case PlanStep::Kind::GoTo: {
            engine::GameObject* target = FindNamed(step.target);
            if (!target) {
                Fail(fmt::format("step {} (line {}): no object named {} in the level", _stepIndex + 1,
                                 step.line, step.target));
                return false;
            }
            return Steer(hero, target->transform().position(), kArrived) && (ReleaseFinger(), true);
        }
    }
    return false;
}

bool AutoplayBot::Take(const PlanStep& step, HeroRoot& hero) {
    engine::GameObject* object = FindNamed(step.target);
    HoldManager* holds = object ? object->GetComponentInChildren<HoldManager>(true) : nullptr;
    if (!holds) {
        Fail(fmt::format("step {} (line {}): no object named {} with holds in the level", _stepIndex + 1,
                         step.line, step.target));
        return false;
    }
    // Done once the hero holds one of the object's holds.
    for (const auto& ref : holds->holdable)
        if (BaseHold* hold = ref.Get(); hold && hold->Owner() == &hero) {
            ReleaseFinger();
            return true;
        }
    // Standing on a hold while the capture runs: keep still.
    Game::Characters::ObjectCapture* capture = hero.Capture();
    if (BaseHold* current = capture ? capture->CurrentHold() : nullptr;
        current && current->Root() && &current->Root()->gameObject() == object) {
        ReleaseFinger();
        return false;
    }
    // Aim at the free, enabled hold with the shortest walk (the named one if given).
    auto& nav = engine::NavMeshWorld::Of(*_scene);
    const engine::Vector3 from = hero.transform().position();
    BaseHold* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (const auto& ref : holds->holdable) {
        BaseHold* hold = ref.Get();
        if (!hold || hold->Holding() || !hold->gameObject().activeInHierarchy()) continue;
        if (!step.hold.empty() && hold->gameObject().name() != step.hold) continue;
        const engine::NavPath path = nav.FindPath(from, hold->transform().position());
        const float length =
            path.corners.empty() ? FlatDistance(from, hold->transform().position()) : path.Length();
        if (length < bestLength) {
            bestLength = length;
            best = hold;
        }
    }
    _stepHold = best;
    if (!best) {
        ReleaseFinger();  // every hold is taken or switched off: wait for one
        return false;
    }
    if (Steer(hero, best->transform().position(), 0.05f)) ReleaseFinger();
    return false;
}

bool AutoplayBot::Deliver(const PlanStep& step, HeroRoot& hero) {
    engine::GameObject* area = FindNamed(step.target);
    if (!area) {
        Fail(fmt::format("step {} (line {}): no area named {} in the level", _stepIndex + 1, step.line,
                         step.target));
        return false;
    }
    const int inArea = _container->Resolve<Game::InteractiveObjects::Services::NecessaryLevelObjects>()
                           .InShipmentAreaCount();
    if (inArea > _stepCount) {
        ReleaseFinger();
        return true;
    }
    if (Steer(hero, area->transform().position(), kArrived)) ReleaseFinger();
    return false;
}

bool AutoplayBot::Recruit(const PlanStep& step, HeroRoot& hero) {
    engine::GameObject* other = FindNamed(step.target);
    HeroRoot* recruit = other ? other->GetComponent<HeroRoot>() : nullptr;
    if (!recruit) {
        Fail(fmt::format("step {} (line {}): no hero named {} in the level", _stepIndex + 1, step.line,
                         step.target));
        return false;
    }
    if (_container->Resolve<LevelHeroes>().Contains(recruit)) {
        ReleaseFinger();
        return true;
    }
    Steer(hero, recruit->transform().position(), 0.0f);
    return false;
}

bool AutoplayBot::Collect(const PlanStep& step, HeroRoot& hero) {
    // A pick-up is gone the moment the selected hero touches it, before its centre is reached.
    if (!_stepFound) {
        Fail(fmt::format("step {} (line {}): no pick-up named {} in the level", _stepIndex + 1, step.line,
                         step.target));
        return false;
    }
    engine::GameObject* pickUp = FindNamed(step.target);
    if (!pickUp || !pickUp->activeInHierarchy()) {
        ReleaseFinger();
        return true;
    }
    Steer(hero, pickUp->transform().position(), 0.0f);
    return false;
}

bool AutoplayBot::HandReady() {
    if (_sinceHandAction + 1e-6f < kHandPace) return false;
    _sinceHandAction -= kHandPace;
    return true;
}

bool AutoplayBot::Click(const PlanStep& step, HeroRoot& hero) {
    // A click is its own finger: let go of the joystick first, then press and lift.
    if (_fingerDown) {
        if (!HandReady()) return false;
        ReleaseFinger();
        if (_sinceHandAction + 1e-6f < kHandPace) return false;  // the press comes next frame
    }
    engine::ui::Button* button = nullptr;
    if (step.kind == PlanStep::Kind::Switch) {
        if (auto* b = _scene->FindObjectOfType<UI::Game::HeroSwitch::HeroSwitchButton>())
            button = b->button.Get();
    } else if (step.kind == PlanStep::Kind::Drop) {
        if (auto* b = _scene->FindObjectOfType<UI::Game::Buttons::DropButton>()) button = b->button.Get();
    } else if (engine::GameObject* named = FindNamed(step.target)) {
        button = named->GetComponentInChildren<engine::ui::Button>();
    }
    // Nothing to put down (a delivery may have taken it): nothing to press.
    if (step.kind == PlanStep::Kind::Drop && _clickPhase == 0 && !Holds(hero)) return true;
    // Done when the game shows the press took effect.
    if (_clickPhase == 2) {
        if (step.kind == PlanStep::Kind::Switch) return &hero != _stepHero;
        if (step.kind == PlanStep::Kind::Drop) return !Holds(hero);
        return true;
    }
    const std::optional<engine::Vector2> at = ButtonCentre(button);
    if (!at) return false;  // not shown yet: wait for it
    // Down, then up: in one frame when it lasts two sixtieths or more.
    auto& input = engine::input::InputSystem::Get();
    while (_clickPhase < 2 && HandReady()) {
        input.Queue(InputEvent::Pointer(
            _clickPhase == 0 ? InputEventType::PointerDown : InputEventType::PointerUp, kFinger, *at));
        ++_clickPhase;
    }
    return false;
}

bool AutoplayBot::Steer(HeroRoot& hero, engine::Vector3 goal, float radius) {
    const engine::Vector3 from = hero.transform().position();
    const float distance = FlatDistance(from, goal);
    if (distance <= std::max(radius, 0.02f)) return true;
    // Next corner of the way that is not where the hero already stands.
    engine::Vector3 aim = goal;
    const engine::NavPath path = engine::NavMeshWorld::Of(*_scene).FindPath(from, goal);
    for (size_t i = 1; i < path.corners.size(); ++i)
        if (FlatDistance(from, path.corners[i]) > kCornerReached) {
            aim = path.corners[i];
            break;
        }
    engine::Vector3 direction = Flat(aim - from);
    if (engine::math::SqrMagnitude(direction) < 1e-8f) return true;
    direction = glm::normalize(direction);
    // Full speed on the way, gentler over the last metre so the hero does not overshoot.
    const float amount = std::clamp(distance, 0.35f, 1.0f);
    // The joystick's up is the level's +z, its right the level's +x.
    const engine::Vector2 base(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.22f);
    const engine::Vector2 to = base + engine::Vector2(direction.x, direction.z) * (kFullDeflection * amount);
    if (!_fingerDown) {
        PressFinger(base);
        _stillFor = 0;
        if (_lastDt + 1e-6f >= 2 * kHandPace) MoveFinger(to);
    } else {
        MoveFinger(to);
        // A press the game did not take (input was off for a moment, say while the camera
        // moved to another hero) leaves the hero standing: lift the finger and press again.
        _stillFor = FlatDistance(from, _lastPosition) < 0.002f ? _stillFor + _lastDt : 0;
        if (_stillFor > 0.5f) {
            ReleaseFinger();
            // The press again comes a sixtieth later: in this frame when it lasts two.
            if (_lastDt + 1e-6f >= 2 * kHandPace) {
                PressFinger(base);
                _stillFor = 0;
            }
        }
    }
    _lastPosition = from;
    return false;
}

void AutoplayBot::PressFinger(engine::Vector2 at) {
    engine::input::InputSystem::Get().Queue(InputEvent::Pointer(InputEventType::PointerDown, kFinger, at));
    _fingerDown = true;
    _finger = at;
}

void AutoplayBot::MoveFinger(engine::Vector2 to) {
    if (to == _finger) return;
    engine::input::InputSystem::Get().Queue(InputEvent::Pointer(InputEventType::PointerMove, kFinger, to));
    _finger = to;
}

void AutoplayBot::ReleaseFinger() {
    if (!_fingerDown) return;
    engine::input::InputSystem::Get().Queue(InputEvent::Pointer(InputEventType::PointerUp, kFinger, _finger));
    _fingerDown = false;
}

engine::GameObject* AutoplayBot::FindNamed(const std::string& name) const {
    if (!_scene) return nullptr;
    // "Door/Button": the first object named Door, then its child Button.
    const size_t slash = name.find('/');
    const std::string first = name.substr(0, slash);
    engine::GameObject* found = nullptr;
    for (const auto& root : _scene->rootObjects())
        if ((found = FindIn(*root, first))) break;
    for (size_t at = slash; found && at != std::string::npos;) {
        const size_t next = name.find('/', at + 1);
        found = found->FindChild(
            name.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return found;
}

bool AutoplayBot::Holds(const HeroRoot& hero) const {
    std::vector<HoldManager*> managers;
    _scene->FindObjectsOfType(managers);
    for (HoldManager* manager : managers)
        for (const auto& ref : manager->holdable)
            if (BaseHold* hold = ref.Get(); hold && hold->Owner() == &hero) return true;
    return false;
}

}  // namespace Tools::Autoplay
