/*
 * Poses a two-bone chain by computing where the middle joint has to sit and then turning the two
 * bones onto that position. The solver works in world positions read from the transforms, and
 * FromToRotation supplies the turn for each bone. The upper bone must be turned before the lower
 * one, because that turn moves the lower joint and the end.
 */
#include "engine/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = math::Normalized(from), b = math::Normalized(to);
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-6f) return math::Identity();
    if (d < -1.0f + 1e-6f) {
        // Opposite: turn half way round any axis perpendicular to a.
        Vector3 axis = glm::cross(math::Right, a);
        if (math::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(math::Up, a);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    Vector3 c = glm::cross(a, b);
    // 1 + cos and the cross product (length sin) are the half-angle quaternion before scaling: at
    // 90 degrees (1, 1) normalises to cos 45 and sin 45.
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const Vector3& target, float weight,
                    const Vector3& poleHint) {
    weight = math::Clamp01(weight);
    if (weight <= 0) return;
    const Vector3 a = upper.position();
    const Vector3 b = lower.position();
    const Vector3 c = end.position();
    const float l1 = math::Distance(a, b);
    const float l2 = math::Distance(b, c);
    if (l1 < 1e-5f || l2 < 1e-5f) return;

    const Vector3 goal = c + (target - c) * weight;
    Vector3 toGoal = goal - a;
    float dist = math::Magnitude(toGoal);
    if (dist < 1e-5f) return;
    const Vector3 dir = toGoal / dist;
    // Keeps the three lengths a real triangle: bones of 0.3 and 0.25 allow about 0.0501 to
    // 0.54999.
    dist = std::clamp(dist, std::fabs(l1 - l2) + 1e-4f, l1 + l2 - 1e-5f);

    // Bend direction: the current elbow offset across the reach line, else the hint.
    Vector3 bend = math::ProjectOnPlane(b - a, dir);
    if (math::SqrMagnitude(bend) < 1e-8f) bend = math::ProjectOnPlane(poleHint, dir);
    if (math::SqrMagnitude(bend) < 1e-8f) bend = math::ProjectOnPlane(math::Up, dir);
    if (math::SqrMagnitude(bend) < 1e-8f) bend = math::ProjectOnPlane(math::Forward, dir);
    bend = glm::normalize(bend);

    // Law of cosines for the angle at the upper joint.
    float cosA = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    // With both bones and dist at 1, cosA is 0.5, so the elbow sits 0.5 along dir and 0.866 along
    // bend.
    const Vector3 newB = a + dir * (cosA * l1) + bend * (sinA * l1);
    const Vector3 newC = a + dir * dist;

    upper.SetRotation(FromToRotation(b - a, newB - a) * upper.rotation());
    // Read again, since turning the upper bone has carried both joints along.
    const Vector3 curB = lower.position();
    const Vector3 curC = end.position();
    lower.SetRotation(FromToRotation(curC - curB, newC - curB) * lower.rotation());
}

}  // namespace engine
