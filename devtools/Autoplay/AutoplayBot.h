#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "devtools/Autoplay/SolutionPlan.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
namespace di {
class DiContainer;
}
}  // namespace engine
namespace Game::Characters {
class HeroRoot;
}

namespace Tools::Autoplay {

// Plays a level from its solution plan the way a person would: it deflects the on-screen
// joystick along a navigation-mesh path, clicks on-screen buttons where they are drawn and
// waits for what the game shows (a capture completing, a hero joining, an object in the
// shipment area, the victory). It reads the game but never moves heroes or objects itself:
// everything it does reaches the game as pointer events, one frame ahead.
class AutoplayBot {
public:
    enum class State { WaitingForLevel, Playing, Won, Failed };

    // Plans are read from plansFolder (NAME.solution), by default the assets' levels folder.
    explicit AutoplayBot(std::filesystem::path assetsFolder, std::filesystem::path plansFolder = {});

    // Once per frame, before the engine's frame: looks at the game and queues the input of
    // the coming frame.
    void Update(float dt);

    State state() const { return _state; }
    bool finished() const { return _state == State::Won || _state == State::Failed; }
    const std::string& level() const { return _level; }
    // Why the plan failed: "step 4: hero HeroBlue could not reach hold Crate/HoldLeft within 20 s".
    const std::string& failure() const { return _failure; }
    float winningTime() const { return _winningTime; }
    int stars() const { return _stars; }
    // One line for people: "Level_2 won in 9.30 s with 3 stars" or the failure.
    std::string Summary() const;

private:
    void BeginLevel(engine::Scene& scene, engine::di::DiContainer& container);
    void Play(float dt);
    // Advances the current step; true when it is done.
    bool RunStep(const PlanStep& step, Game::Characters::HeroRoot& hero);
    bool Take(const PlanStep& step, Game::Characters::HeroRoot& hero);
    bool Deliver(const PlanStep& step, Game::Characters::HeroRoot& hero);
    bool Recruit(const PlanStep& step, Game::Characters::HeroRoot& hero);
    bool Collect(const PlanStep& step, Game::Characters::HeroRoot& hero);
    bool Click(const PlanStep& step, Game::Characters::HeroRoot& hero);
    // Whether the hand may make one more click action this frame, and if so spends it.
    bool HandReady();
    // Deflects the joystick towards goal along the mesh; true once within radius of it.
    bool Steer(Game::Characters::HeroRoot& hero, engine::Vector3 goal, float radius);
    void Fail(const std::string& why);
    void ReleaseFinger();
    void PressFinger(engine::Vector2 at);
    void MoveFinger(engine::Vector2 to);
    engine::GameObject* FindNamed(const std::string& name) const;
    bool Holds(const Game::Characters::HeroRoot& hero) const;

    std::filesystem::path _assets;
    std::filesystem::path _plans;
    State _state = State::WaitingForLevel;
    std::string _level;
    std::string _failure;
    float _winningTime = 0;
    int _stars = 0;

    engine::Scene* _scene = nullptr;
    engine::di::DiContainer* _container = nullptr;
    SolutionPlan _plan;
    size_t _stepIndex = 0;
    float _stepTime = 0;
    bool _stepStarted = false;
    std::shared_ptr<bool> _wonFlag = std::make_shared<bool>(false);  // set by the victory signal
    float _afterPlan = 0;
    float _waited = 0;  // seconds spent waiting for the first level  // seconds waited for the victory once
                        // the steps are done

    // Per-step memory.
    const void* _stepHold = nullptr;  // Take: the hold aimed at
    int _stepCount = 0;               // Deliver: objects in the area at the start
    const void* _stepHero = nullptr;  // Switch: the hero selected at the start
    bool _stepFound = false;          // Collect: the pick-up was there when the step began
    int _clickPhase = 0;              // Switch/Drop/Press: down, up, waiting

    // The finger on the joystick (pointer 0).
    bool _fingerDown = false;
    engine::Vector2 _finger{0, 0};
    engine::Vector3 _lastPosition{0};  // of the selected hero, last frame
    float _stillFor = 0;               // seconds the hero has not moved under a pressed finger
    float _lastDt = 0;
    float _sinceHandAction = 0;  // seconds of the hand not yet spent on click actions (HandReady)
};

}  // namespace Tools::Autoplay
