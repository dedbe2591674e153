#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

// Engine-internal bookkeeping of the frame: pending Start calls, pending destructions,
// and the per-phase dispatch over the scene graph.
class PlayerLoop {
public:
    static void ScheduleStart(Component& c);
    static void RunStartPass();
    static void ScheduleDestroy(Object& o);
    static void RunDestroyPhase();
    static void Reset();

    enum class Callback { FixedUpdate, Update, LateUpdate };
    static void Dispatch(Callback callback, const std::vector<Scene*>& scenes);
    static void DispatchFocus(bool focused, const std::vector<Scene*>& scenes);
    static void DispatchQuit(const std::vector<Scene*>& scenes);

    // Immediate destruction with callbacks (scene unload and quit).
    static void DestroyNow(GameObject& root);
    static void DestroyComponentNow(Component& c);

private:
    static void CollectCallbacks(std::uint8_t bit, int phase, GameObject& o, std::vector<Component*>& out);
    static void RebuildCallbacks(Scene& scene, int phase);
    static bool IsCallable(const Component& c);
    // Index of the entry the pass goes on after (one before the first, when not found).
    static size_t ResumeAfter(const std::vector<Component*>& list, const Component& last);
    static void CallOnDestroy(GameObject& o);
};

}  // namespace engine
