#pragma once
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace engine {

// Points in the frame where engine modules (tasks, tweens, physics, animation, render,
// the container) plug in. The order of the frame is fixed; see docs/engine.md.
enum class FramePhase {
    PlatformEvents,   // 2: input, UI pointer events, focus, quit
    FixedStepBegin,   // 4: per fixed step, before FixedUpdate
    FixedNavigation,  // 4: per fixed step, after FixedUpdate: crowd step
    FixedPhysics,     // 4: per fixed step: the physics step
    FixedContacts,    // 4: per fixed step: contact dispatch
    FixedStepEnd,     // 4: per fixed step: waits for the next fixed step resume
    AfterUpdate,      // 5: the containers' per-frame hooks
    Tasks,            // 6: next-frame continuations, game-time and real-time waits
    Tweens,           // 8
    Animators,        // 9
    AnimatorIK,       // 9
    AfterLateUpdate,  // 10: after LateUpdate (UI layout, camera followers)
    TweenSettle,      // 13: new tweens take their start values
    Render,           // 14
    Count
};

// An engine module kept by the engine for the whole run (a tween manager, a task
// scheduler, the renderer). Destroyed in reverse order of creation after the scenes.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

struct EngineSettings {
    bool headless = true;
    float fixedDeltaTime = 0.02f;
    // Fixed steps at most per frame; with deltaTime clamped to 1/3 s, 17 never drops time.
    int maxFixedStepsPerFrame = 17;
    std::filesystem::path dataPath;    // empty: Application::DefaultDataPath()
    std::filesystem::path assetsPath;  // the assets/ folder
    bool logToFile = false;
    // The drawing surface until a window reports its own (Screen).
    int screenWidth = Screen::kDefaultWidth;
    int screenHeight = Screen::kDefaultHeight;
};

// The running engine: owns the scenes, the modules and the frame loop. One at a time.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    const EngineSettings& settings() const { return _settings; }
    SceneManager& scenes() { return *_scenes; }

    using Hook = std::function<void()>;
    // Adds a hook to a phase; hooks of one phase run in the order they were added.
    void AddHook(FramePhase phase, Hook hook) { _hooks[static_cast<int>(phase)].push_back(std::move(hook)); }

    template <class T, class... A>
    T& GetOrAddModule(A&&... args) {
        if (T* t = GetModule<T>()) return *t;
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        _modules.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        for (auto& [type, m] : _modules)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(m.get());
        return nullptr;
    }

    // Runs one frame with this much unscaled (real) time since the last one.
    void Frame(double unscaledDeltaSeconds);
    // Fraction of a fixed step left over after this frame's steps (for interpolation).
    float fixedStepAlpha() const { return static_cast<float>(_fixedAccumulator / _settings.fixedDeltaTime); }
    // Ends when the engine shuts down: owner of application tasks and persistent objects' work.
    LifetimeToken applicationLifetime() const { return _applicationLifetime.Token(); }
    // Focus change from the platform; delivered in the next frame's platform phase.
    void QueueFocusChange(bool focused) { _queuedFocus.push_back(focused); }

    // The single quit path (window close, SIGINT, SIGTERM, Application::Quit): scenes
    // unload, persistent objects go, then the shutdown listeners (the application
    // context) run. Idempotent; the destructor calls it too.
    void Shutdown();
    bool isShutDown() const { return _shutDown; }
    // Raised during Shutdown after every object is gone (application context hooks).
    Event<OwnedBy<Engine>> shutdown;

private:
    // Puts the process-wide state the engine owns (time, loop, application facts, screen,
    // wall clock, global random) back to its start-up values, so no run sees another's.
    static void ResetGlobalState();
    void RunHooks(FramePhase phase);
    const std::vector<Scene*>& DispatchScenes();
    void FixedSteps();
    void DeliverFocus();

    static inline Engine* s_current = nullptr;
    EngineSettings _settings;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> _modules;
    std::vector<Scene*> _dispatchScenes;
    Lifetime _applicationLifetime;
    double _fixedAccumulator = 0;
    std::vector<bool> _queuedFocus;
    bool _shutDown = false;
};

}  // namespace engine
