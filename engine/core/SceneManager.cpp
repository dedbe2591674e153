/*
 * Replaces the active scene in steps spread over frames: a request stores a pending operation,
 * UpdatePendingLoad polls its preparation, and SwitchIfReady unloads the old scene, builds the new
 * one and wakes it. The persistent scene is left alone by a switch and is emptied only by
 * UnloadAll.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneDescription description) {
    _registered[name] = std::move(description);
}

void SceneManager::SetResolver(std::function<std::optional<SceneDescription>(const std::string&)> resolver) {
    _resolver = std::move(resolver);
}

std::optional<SceneDescription> SceneManager::Find(const std::string& name) const {
    if (auto it = _registered.find(name); it != _registered.end()) return it->second;
    if (_resolver) return _resolver(name);
    return std::nullopt;
}

bool SceneManager::CanLoad(const std::string& name) const {
    return Find(name).has_value();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto description = Find(name);
    if (!description)
        throw std::runtime_error("Scene '" + name + "' couldn't be loaded because it is not registered");
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    op->_description = std::move(*description);
    // A replaced operation is not activated later, so whoever holds it sees isDone() stay false.
    _pending = op;
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    LoadSceneAsync(name)->allowSceneActivation = true;
}

void SceneManager::UpdatePendingLoad() {
    if (!_pending || _pending->_done) return;
    float prepared = _pending->_description.prepare ? _pending->_description.prepare() : 1.0f;
    // Preparation covers 0 to 0.9: a result of 0.5 gives 0.45, and only 1 or more reaches the 0.9
    // that SwitchIfReady waits for.
    _pending->_progress = 0.9f * std::clamp(prepared, 0.0f, 1.0f);
}

void SceneManager::SwitchIfReady() {
    if (!_pending || _pending->_progress < 0.9f || !_pending->allowSceneActivation) return;
    // Moved out before activation, so a load requested by a callback during the switch takes the
    // free slot and is kept for a later switch.
    std::shared_ptr<AsyncOperation> op = std::move(_pending);
    _pending.reset();
    Activate(*op);
}

void SceneManager::Activate(AsyncOperation& op) {
    if (_active) Unload(_active);
    _active = std::make_unique<Scene>(op._sceneName);
    Scene& scene = *_active;
    {
        DormantScope dormant;
        if (op._description.build) op._description.build(scene);
    }
    sceneCreated(scene);
    // Reads the size and indexes afresh on each pass, because waking an object may add roots and
    // reallocate the vector. Roots added meanwhile are visited too.
    for (size_t i = 0; i < scene.rootObjects().size(); ++i) WakeHierarchy(*scene.rootObjects()[i]);
    sceneStarted(scene);
    op._progress = 1.0f;
    op._done = true;
    op.completed(op);
}

void SceneManager::Unload(std::unique_ptr<Scene>& scene) {
    sceneUnloading(*scene);
    scene->DestroyAllObjects();
    PlayerLoop::RunDestroyPhase();
    scene->_loaded = false;
    // Ends after the objects are destroyed but before the systems go, so scene-owned work stops
    // while the systems still exist.
    scene->_lifetime.End();
    scene->DestroySystems();
    sceneUnloaded(*scene);
    scene.reset();
}

void SceneManager::UnloadAll() {
    _pending.reset();
    if (_active) Unload(_active);
    _persistent->DestroyAllObjects();
    PlayerLoop::RunDestroyPhase();
    _persistent->_lifetime.End();
    _persistent->DestroySystems();
}

}  // namespace engine
