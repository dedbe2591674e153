#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// How a scene is made. prepare runs once per frame while the load is pending and returns
// the fraction of its preparation done (1 when ready; may poll work on another thread);
// build runs on the main thread at activation and creates the scene's objects. Objects
// built there are dormant until the scene manager wakes them after sceneCreated.
struct SceneDescription {
    std::function<float()> prepare;
    std::function<void(Scene&)> build;
};

// A pending scene load. progress stops at 0.9 until allowSceneActivation is set; the
// switch happens in the frame's scene-switch phase.
class SceneManager;

class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    // Raised once, after the new scene is active and its start hooks ran.
    Event<OwnedBy<SceneManager>, AsyncOperation&> completed;

private:
    friend class SceneManager;
    std::string _sceneName;
    SceneDescription _description;
    float _progress = 0;
    bool _done = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, SceneDescription description);
    // Consulted for names not registered (the asset layer serves scene files here).
    void SetResolver(std::function<std::optional<SceneDescription>(const std::string&)> resolver);
    bool CanLoad(const std::string& name) const;

    // Single-mode load. Throws std::runtime_error for an unknown scene name. A new request
    // replaces a pending one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Same, with activation allowed: the switch happens in this frame's scene-switch phase.
    void LoadScene(const std::string& name);

    Scene* activeScene() const { return _active.get(); }
    Scene& persistentScene() { return *_persistent; }
    std::shared_ptr<AsyncOperation> pendingLoad() const { return _pending; }

    // Scene life cycle, for the container and engine modules:
    Event<OwnedBy<SceneManager>, Scene&> sceneCreated;    // objects built (dormant), before they wake
    Event<OwnedBy<SceneManager>, Scene&> sceneStarted;    // objects woken; the scene is active
    Event<OwnedBy<SceneManager>, Scene&> sceneUnloading;  // before its objects are destroyed
    Event<OwnedBy<SceneManager>, Scene&> sceneUnloaded;   // objects and systems gone

    // Engine side.
    void UpdatePendingLoad();  // once per frame: prepare and progress
    void SwitchIfReady();      // scene-switch phase
    void UnloadAll();          // quit path: loaded scenes, then the persistent objects

private:
    std::optional<SceneDescription> Find(const std::string& name) const;
    void Activate(AsyncOperation& op);
    void Unload(std::unique_ptr<Scene>& scene);

    std::unordered_map<std::string, SceneDescription> _registered;
    std::function<std::optional<SceneDescription>(const std::string&)> _resolver;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::shared_ptr<AsyncOperation> _pending;
};

}  // namespace engine
