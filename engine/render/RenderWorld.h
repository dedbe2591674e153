#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DirectionalLight.h"

namespace engine {

class Camera;
class MeshRenderer;
class Outline;
class ParticleSystem;
class RenderInterpolation;

// Every enabled rendering component, registered by its OnEnable and removed by its
// OnDisable (which also runs before destruction), so the renderer never walks the scene
// graph and never sees a dead component. Lives as an engine module, also headless.
class RenderWorld : public EngineModule {
public:
    // The module of the running engine (created on first use).
    static RenderWorld& Get() { return Engine::Current()->GetOrAddModule<RenderWorld>(); }
    static RenderWorld* Find() {
        return Engine::Current() ? Engine::Current()->GetModule<RenderWorld>() : nullptr;
    }

    std::vector<Camera*> cameras;  // in order of enabling
    std::vector<MeshRenderer*> renderers;
    std::vector<Outline*> outlines;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<DirectionalLight*> lights;
    std::vector<RenderInterpolation*> interpolations;
    RenderSettings settings;

    RenderWorld();
    // The first enabled light, or nullptr.
    DirectionalLight* sun() const { return lights.empty() ? nullptr : lights.front(); }

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        // Order-preserving: camera order decides Camera::main() ties and draw order ties.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace engine
