/*
 * Hooks the end of each fixed step to record the pose of every registered interpolation.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/RenderInterpolation.h"

namespace engine {

RenderWorld::RenderWorld() {
    Engine::Current()->AddHook(FramePhase::FixedStepEnd, [this] {
        for (RenderInterpolation* i : interpolations) i->RecordStepPose();
    });
}

}  // namespace engine
