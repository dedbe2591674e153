/*
 * Runs the game one frame at a time: each frame advances the clocks, then alternates component
 * callbacks with the hooks that modules have added to the phases. Fixed steps are paid out of an
 * accumulator of scaled time, so their number varies from frame to frame. Destruction and scene
 * switches wait until after LateUpdate, when the frame's callback passes are over. Construction
 * and destruction both reset the process-wide state, and after shutdown a frame does nothing.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)) {
    // Thrown before s_current is assigned, so the engine already running stays the current one.
    if (s_current) throw std::logic_error("Only one Engine may exist at a time");
    s_current = this;
    // Must come before the settings are applied, since it puts time, screen and application state
    // back to defaults.
    ResetGlobalState();
    Time::Mutable().fixedDeltaTime = _settings.fixedDeltaTime;
    Screen::SetSurface(_settings.screenWidth, _settings.screenHeight);
    Application::SetHeadless(_settings.headless);
    Application::SetPersistentDataPath(_settings.dataPath.empty() ? Application::DefaultDataPath()
                                                                  : _settings.dataPath);
    if (_settings.logToFile) Log::OpenFile(Application::persistentDataPath() / "lanternfall.log");
    _scenes = std::make_unique<SceneManager>();
    // Looks up the engine and scene on each call, so the default lifetime follows scene switches;
    // with no active scene it is an empty token.
    detail::SetDefaultLifetimeProvider([]() -> LifetimeToken {
        Engine* e = Engine::Current();
        Scene* scene = e ? e->scenes().activeScene() : nullptr;
        return scene ? scene->lifetime() : LifetimeToken();
    });
    _dispatchScenes.reserve(2);
}

Engine::~Engine() {
    // Scenes are unloaded here first, then modules go newest first, while the scene manager still
    // exists.
    Shutdown();
    while (!_modules.empty()) _modules.pop_back();
    _scenes.reset();
    detail::SetDefaultLifetimeProvider(nullptr);
    if (_settings.logToFile) Log::CloseFile();
    ResetGlobalState();
    s_current = nullptr;
}

void Engine::ResetGlobalState() {
    Time::Reset();
    PlayerLoop::Reset();
    Application::ResetForRun();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    WallClock::SetOverride(std::nullopt);
    Random::Global().Seed(Random::kGlobalSeed);
}

void Engine::RunHooks(FramePhase phase) {
    auto& hooks = _hooks[static_cast<int>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

// Returns one shared list that each call refills, so the result holds only until the next call.
// The active scene comes before the persistent one.
const std::vector<Scene*>& Engine::DispatchScenes() {
    _dispatchScenes.clear();
    if (Scene* active = _scenes->activeScene()) _dispatchScenes.push_back(active);
    _dispatchScenes.push_back(&_scenes->persistentScene());
    return _dispatchScenes;
}

void Engine::DeliverFocus() {
    if (_queuedFocus.empty()) return;
    // The size is read again each time, so a change queued by a listener is delivered in this same
    // pass.
    for (size_t i = 0; i < _queuedFocus.size(); ++i) {
        bool focused = _queuedFocus[i];
        // Compared with the state at delivery: with focus held, a queue of false, false, true
        // raises two changes, not three.
        if (focused == Application::isFocused()) continue;
        Application::SetFocusState(focused);
        PlayerLoop::DispatchFocus(focused, DispatchScenes());
        Application::focusChanged().Invoke(focused);
    }
    _queuedFocus.clear();
}

void Engine::FixedSteps() {
    auto& t = Time::Mutable();
    const double step = _settings.fixedDeltaTime;
    _fixedAccumulator += t.deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. With a
    // step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried over.
    while (_fixedAccumulator + 1e-7 >= step && steps < _settings.maxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        t.inFixedStep = true;
        t.fixedTime += step;
        RunHooks(FramePhase::FixedStepBegin);
        PlayerLoop::Dispatch(PlayerLoop::Callback::FixedUpdate, DispatchScenes());
        RunHooks(FramePhase::FixedNavigation);
        RunHooks(FramePhase::FixedPhysics);
        RunHooks(FramePhase::FixedContacts);
        RunHooks(FramePhase::FixedStepEnd);
        t.inFixedStep = false;
    }
    // A step taken through the tolerance can leave a tiny negative remainder.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    // Reached when the step limit stopped the loop: whole steps still owed are dropped and only
    // the fraction is kept, so the fraction from fixedStepAlpha() stays below one.
    if (_fixedAccumulator >= step) _fixedAccumulator = std::fmod(_fixedAccumulator, step);
}

void Engine::Frame(double unscaledDeltaSeconds) {
    if (_shutDown) return;
    auto& t = Time::Mutable();
    // 1. Time
    t.unscaledDeltaTime = static_cast<float>(std::max(0.0, unscaledDeltaSeconds));
    t.unscaledTime += t.unscaledDeltaTime;
    // Clamped after scaling, so a long stall moves game time by at most kMaxDeltaTime while
    // unscaledTime gets all of it.
    t.deltaTime = std::min(t.unscaledDeltaTime * t.timeScale, Time::kMaxDeltaTime);
    t.time += t.deltaTime;
    ++t.frameCount;
    // 2. Platform events
    RunHooks(FramePhase::PlatformEvents);
    // After the hooks, so a focus change they queue is delivered in this frame.
    DeliverFocus();
    // 3. Start pass
    PlayerLoop::RunStartPass();
    // 4. Fixed steps
    FixedSteps();
    // 5. Update, then the containers' per-frame hooks
    PlayerLoop::Dispatch(PlayerLoop::Callback::Update, DispatchScenes());
    RunHooks(FramePhase::AfterUpdate);
    // 6. Routines and tasks
    RunHooks(FramePhase::Tasks);
    // 7. Start pass
    PlayerLoop::RunStartPass();
    // 8. Tweens
    RunHooks(FramePhase::Tweens);
    // 9. Animators, then IK
    RunHooks(FramePhase::Animators);
    RunHooks(FramePhase::AnimatorIK);
    // 10. LateUpdate
    PlayerLoop::Dispatch(PlayerLoop::Callback::LateUpdate, DispatchScenes());
    RunHooks(FramePhase::AfterLateUpdate);
    // 11. Destroy phase
    PlayerLoop::RunDestroyPhase();
    // 12. Scene switch
    _scenes->UpdatePendingLoad();
    _scenes->SwitchIfReady();
    // 13. Start pass and the settle of new tweens
    PlayerLoop::RunStartPass();
    RunHooks(FramePhase::TweenSettle);
    // 14. Render
    RunHooks(FramePhase::Render);
}

void Engine::Shutdown() {
    if (_shutDown) return;
    // Set before any callback, so a Shutdown called from a quit handler returns at once.
    _shutDown = true;
    PlayerLoop::DispatchQuit(DispatchScenes());
    _scenes->UnloadAll();
    PlayerLoop::RunDestroyPhase();
    shutdown.Invoke();
    // Ended last, so the application lifetime is still running while the shutdown listeners are
    // called.
    _applicationLifetime.End();
}

}  // namespace engine
