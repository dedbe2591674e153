/*
 * Answers questions about a loaded controller without changing it. A state takes its length and
 * looping from its single clip if it has one, and from its blend motions otherwise. The lookups
 * are linear scans that give the first match, or -1 (nullptr for a clip) when nothing fits.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace engine {

float AnimatorState::Length() const {
    if (clip) return clip->length;
    float len = 0;
    // A motion without a clip counts as 0 seconds, and so does an empty blend, so the result can
    // be 0.
    for (const auto& m : blend) len = std::max(len, m.clip ? m.clip->length : 0.0f);
    return len;
}

bool AnimatorState::Loops() const {
    if (clip) return clip->loop;
    // One looping motion is enough to make the whole blend loop.
    return std::any_of(blend.begin(), blend.end(),
                       [](const BlendMotion& m) { return m.clip && m.clip->loop; });
}

int AnimatorLayer::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorLayer::FindState(int32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int32_t hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorController::FindClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c->name == clipName) return c.get();
    return nullptr;
}

}  // namespace engine
