/*
 * Turns the animator states that are running into local transforms. Bind resolves each clip's
 * track paths to slots, one per transform, and records the rest pose; the frame calls then work on
 * buffers indexed by slot. Sample reaches SampleClip, which adds weighted values to the base pose
 * or the layer pose, EndLayer lays an upper layer over what lies below, and Apply writes the
 * result. A weight of zero in a buffer means that nothing has set that property yet, and every
 * step relies on it.
 */
#include "engine/animation/PoseEvaluator.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace engine {
namespace {

// q and -q are the same rotation, so the one on the reference's side is taken; otherwise a blend
// could turn the long way round.
Quaternion SameHemisphere(const Quaternion& reference, const Quaternion& q) {
    return glm::dot(reference, q) < 0 ? -q : q;
}

}  // namespace

// The values are only placeholders: the zero weights mark each property as unset, so the first
// sample replaces them instead of blending with them.
void PoseEvaluator::PoseBuffer::Reset(size_t n) {
    position.assign(n, Vector3(0));
    scale.assign(n, Vector3(1));
    rotation.assign(n, Quaternion(1, 0, 0, 0));
    wPosition.assign(n, 0);
    wRotation.assign(n, 0);
    wScale.assign(n, 0);
}

void PoseEvaluator::Bind(Transform& root, const AnimatorController* controller, const std::string& owner) {
    _slots.clear();
    _bindings.clear();
    if (!controller) return;
    auto slotFor = [&](const std::string& path) -> int {
        Transform* t = path.empty() ? &root : root.Find(path);
        if (!t) return -1;
        // Paths from different clips that lead to the same transform share a slot, so their
        // weights add up in one place.
        for (size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i].transform.Raw() == t) return static_cast<int>(i);
        Slot s;
        s.transform = Ref<Transform>(t);
        s.restPosition = t->localPosition();
        s.restRotation = t->localRotation();
        s.restScale = t->localScale();
        _slots.push_back(s);
        return static_cast<int>(_slots.size() - 1);
    };
    for (const auto& clip : controller->clips) {
        ClipBinding b{clip.get(), {}};
        for (const auto& track : clip->tracks) {
            int slot = slotFor(track.path);
            if (slot < 0) {
                Log::Warning("Animator on '{}': clip '{}' animates '{}', which is not below it", owner,
                             clip->name, track.path);
            } else {
                Slot& s = _slots[slot];
                s.position |= track.property == ClipProperty::Position;
                s.rotation |= track.property == ClipProperty::Rotation;
                s.scale |= track.property == ClipProperty::Scale;
            }
            // Pushed even when it is -1, because slotOfTrack must stay parallel to the clip's
            // tracks.
            b.slotOfTrack.push_back(slot);
        }
        _bindings.push_back(std::move(b));
    }
}

void PoseEvaluator::BeginFrame() {
    _pose.Reset(_slots.size());
}

// The base layer is sampled straight into _pose, so only an upper layer needs the separate buffer
// cleared.
void PoseEvaluator::BeginLayer(bool base) {
    _base = base;
    if (!base) _layerPose.Reset(_slots.size());
}

// With w = 0.25, a position of 0 below and 4 in the layer gives 1. Where no lower layer set the
// property there is nothing to mix with, so the layer's value is taken whole whatever w is.
void PoseEvaluator::EndLayer(float w) {
    if (_base) return;
    for (size_t s = 0; s < _slots.size(); ++s) {
        if (_layerPose.wPosition[s] > 0) {
            _pose.position[s] = _pose.wPosition[s] > 0
                                    ? glm::mix(_pose.position[s], _layerPose.position[s], w)
                                    : _layerPose.position[s];
            _pose.wPosition[s] = 1;
        }
        if (_layerPose.wRotation[s] > 0) {
            _pose.rotation[s] =
                _pose.wRotation[s] > 0
                    ? math::Nlerp(_pose.rotation[s],
                                  SameHemisphere(_pose.rotation[s], _layerPose.rotation[s]), w)
                    : _layerPose.rotation[s];
            _pose.wRotation[s] = 1;
        }
        if (_layerPose.wScale[s] > 0) {
            _pose.scale[s] =
                _pose.wScale[s] > 0 ? glm::mix(_pose.scale[s], _layerPose.scale[s], w) : _layerPose.scale[s];
            _pose.wScale[s] = 1;
        }
    }
}

// Matches by address, so a clip that was not bound yields null and SampleClip then adds nothing.
const PoseEvaluator::ClipBinding* PoseEvaluator::BindingOf(const AnimationClip* clip) const {
    for (const auto& b : _bindings)
        if (b.clip == clip) return &b;
    return nullptr;
}

void PoseEvaluator::SampleClip(const AnimationClip& clip, float clipTime, float weight, bool full,
                               PoseBuffer& out) const {
    if (weight <= 0) return;
    const ClipBinding* binding = BindingOf(&clip);
    if (!binding) return;
    // Keeps a running weighted average, so the weights need not sum to 1. Value 0 at weight 0.25
    // and then 4 at 0.75 gives 0 + 4 * (0.75 / 1) = 3.
    auto blendVector = [weight](Vector3& acc, float& w, const Vector3& v) {
        w += weight;
        acc = w == weight ? v : acc + (v - acc) * (weight / w);
    };
    auto blendRotation = [weight](Quaternion& acc, float& w, const Quaternion& q) {
        w += weight;
        acc = w == weight ? q : math::Nlerp(acc, SameHemisphere(acc, q), weight / w);
    };
    // Properties this clip leaves alone hold their rest pose when the full pose is wanted.
    thread_local std::vector<uint8_t> touched;
    // The buffer outlives the call, so the marks of the previous clip have to be wiped.
    touched.assign(_slots.size(), 0);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        int s = binding->slotOfTrack[i];
        if (s < 0) continue;
        const ClipTrack& track = clip.tracks[i];
        switch (track.property) {
            case ClipProperty::Position:
                blendVector(out.position[s], out.wPosition[s], clip.SampleVector(track, clipTime));
                touched[s] |= 1;
                break;
            case ClipProperty::Rotation:
                blendRotation(out.rotation[s], out.wRotation[s], clip.SampleRotation(track, clipTime));
                touched[s] |= 2;
                break;
            case ClipProperty::Scale:
                blendVector(out.scale[s], out.wScale[s], clip.SampleVector(track, clipTime));
                touched[s] |= 4;
                break;
        }
    }
    if (!full) return;
    // Without this, a cross-fade to a clip that ignores a bone would leave the old clip's value at
    // full strength. Position 2 at weight 0.3 against rest 0 at 0.7 gives 0.6.
    for (size_t s = 0; s < _slots.size(); ++s) {
        const Slot& slot = _slots[s];
        if (slot.position && !(touched[s] & 1))
            blendVector(out.position[s], out.wPosition[s], slot.restPosition);
        if (slot.rotation && !(touched[s] & 2))
            blendRotation(out.rotation[s], out.wRotation[s], slot.restRotation);
        if (slot.scale && !(touched[s] & 4)) blendVector(out.scale[s], out.wScale[s], slot.restScale);
    }
}

void PoseEvaluator::Sample(const AnimatorState& s, float normalizedTime, float v, float weight) {
    const bool full = _base;
    PoseBuffer& out = _base ? _pose : _layerPose;
    if (s.clip) {
        SampleClip(*s.clip, s.clip->ClipTime(normalizedTime * s.clip->length), weight, full, out);
        return;
    }
    if (s.blend.empty()) return;
    const auto& m = s.blend;
    // Each motion scales the normalised time by its own length, which keeps clips of different
    // lengths in phase.
    auto sample = [&](const BlendMotion& motion, float w) {
        SampleClip(*motion.clip, motion.clip->ClipTime(normalizedTime * motion.clip->length), weight * w,
                   full, out);
    };
    if (v <= m.front().threshold || m.size() == 1) return sample(m.front(), 1);
    if (v >= m.back().threshold) return sample(m.back(), 1);
    // Relies on the sort by threshold. With thresholds 0, 2, 6 and v = 3, the pair is 2 and 6, f =
    // 1/4, and the weights are 0.75 and 0.25.
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        if (v <= m[i + 1].threshold) {
            float span = m[i + 1].threshold - m[i].threshold;
            float f = span > 0 ? (v - m[i].threshold) / span : 1;
            sample(m[i], 1 - f);
            sample(m[i + 1], f);
            return;
        }
    }
}

// Properties with zero weight are left as they are on the transform.
void PoseEvaluator::Apply() const {
    for (size_t s = 0; s < _slots.size(); ++s) {
        Transform* t = _slots[s].transform.Get();
        if (!t) continue;
        bool p = _pose.wPosition[s] > 0, r = _pose.wRotation[s] > 0;
        if (p && r) {
            t->SetLocalPositionAndRotation(_pose.position[s], _pose.rotation[s]);
        } else if (p) {
            t->SetLocalPosition(_pose.position[s]);
        } else if (r) {
            t->SetLocalRotation(_pose.rotation[s]);
        }
        if (_pose.wScale[s] > 0) t->SetLocalScale(_pose.scale[s]);
    }
}

}  // namespace engine
