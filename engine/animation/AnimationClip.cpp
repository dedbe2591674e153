/*
 * Turns a play time into a clip time and samples keyframe tracks at it. Callers map an unbounded
 * time through ClipTime first and pass the result to SampleVector or SampleRotation. Both use Find
 * to get the key before that time and the fraction towards the next one, and hold the first or
 * last key outside the keyed range.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Index i with times[i] <= t < times[i+1] and the fraction between them.
struct Segment {
    size_t i;
    float f;
};

Segment Find(const std::vector<float>& times, float t) {
    if (times.size() < 2 || t <= times.front()) return {0, 0};
    if (t >= times.back()) return {times.size() - 1, 0};
    // The early returns leave front < t < back, so hi and lo are both valid indexes. With times
    // {0, 1, 3} and t = 1.5, hi is 2, lo is 1 and the fraction is 0.25.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t lo = hi - 1;
    float span = times[hi] - times[lo];
    return {lo, span > 0 ? (t - times[lo]) / span : 0};
}

float Smooth(float f) {
    return f * f * (3 - 2 * f);
}

}  // namespace

float AnimationClip::ClipTime(float playTime) const {
    if (length <= 0) return 0;
    if (loop) return std::fmod(std::max(playTime, 0.0f), length);
    return std::clamp(playTime, 0.0f, length);
}

Vector3 AnimationClip::SampleVector(const ClipTrack& track, float t) const {
    const auto& v = track.vectors;
    if (v.empty()) return Vector3(0);
    Segment s = Find(track.times, t);
    if (s.i + 1 >= v.size() || s.f == 0) return v[s.i];
    const Vector3& p1 = v[s.i];
    const Vector3& p2 = v[s.i + 1];
    if (interpolation == ClipInterpolation::Linear) return p1 + (p2 - p1) * s.f;
    // Catmull-Rom through the neighbours keeps motion free of corners at the keys.
    const Vector3& p0 = s.i > 0 ? v[s.i - 1] : p1;
    // At either end of the track the missing neighbour is replaced by the segment's own key.
    const Vector3& p3 = s.i + 2 < v.size() ? v[s.i + 2] : p2;
    float f = s.f, f2 = f * f, f3 = f2 * f;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * f + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * f2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * f3);
}

Quaternion AnimationClip::SampleRotation(const ClipTrack& track, float t) const {
    const auto& r = track.rotations;
    if (r.empty()) return math::Identity();
    Segment s = Find(track.times, t);
    if (s.i + 1 >= r.size() || s.f == 0) return r[s.i];
    float f = interpolation == ClipInterpolation::Smooth ? Smooth(s.f) : s.f;
    return glm::slerp(r[s.i], r[s.i + 1], f);
}

}  // namespace engine
