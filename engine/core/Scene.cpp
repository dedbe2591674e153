/*
 * Owns a scene's root objects and its systems, and on destruction drops the objects first, then
 * the systems they may use. Path lookup matches the first name among the roots and leaves the rest
 * to Transform::Find.
 */
#include "engine/core/Scene.h"

#include "engine/core/PlayerLoop.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() {
    // Normally empty by now (the scene manager destroys objects with callbacks first).
    _roots.clear();
    DestroySystems();
}

GameObject& Scene::CreateGameObject(std::string name) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), this, nullptr));
    GameObject& ref = *obj;
    _roots.push_back(std::move(obj));
    return ref;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // A root lacking the rest of the path does not end the search: with two roots named A,
        // "A/B" may still match under the second.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::DestroyAllObjects() {
    // OnDestroy may create objects; they go too, within reason.
    for (int guard = 0; !_roots.empty() && guard < 100000; ++guard) PlayerLoop::DestroyNow(*_roots.front());
    _roots.clear();
}

// Pops from the back, so a system goes before those created earlier.
void Scene::DestroySystems() {
    while (!_systems.empty()) _systems.pop_back();
}

}  // namespace engine
