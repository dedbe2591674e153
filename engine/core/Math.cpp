/*
 * Implements the rotation, angle and stepping helpers that are too long for the header. Quaternion
 * and vector functions work on glm types but take and return angles in degrees. The scalar angle
 * functions build on each other: Repeat wraps a value, DeltaAngle turns that into the shortest
 * signed turn, and LerpAngle follows it.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

Vector3 EulerAngles(const Quaternion& q) {
    // Rotation matrix columns; R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sinPitch = -m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // 0.9999 is reached about 0.8 degrees from straight up or down, where yaw and roll can no
    // longer be told apart.
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        // A tiny negative angle such as -1e-6 rounds to 360 after the addition, so values this
        // close to a full turn become 0.
        if (r >= 360.0f - 1e-4f) r = 0;
        return r;
    };
    return {wrap(pitch * Rad2Deg), wrap(yaw * Rad2Deg), wrap(roll * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = Normalized(forwardIn);
    if (SqrMagnitude(f) < Epsilon) return Identity();
    Vector3 r = glm::cross(upIn, f);
    // Also true when up is zero, since the cross product is then zero too.
    if (SqrMagnitude(r) < 1e-8f) {
        // Forward parallel to up: any right vector perpendicular to forward will do.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Up : Forward, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; the sign with a non-negative dot product gives the shorter
    // way round.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quaternion(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                     a.z + (bb.z - a.z) * t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Rotations less than about 0.16 degrees apart count as equal. RotateTowards relies on this
    // exact 0 to avoid dividing by it.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0;
    return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float angle = Angle(a, b);
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

float Repeat(float t, float length) {
    // Floor makes negative input wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // With t = 5 and length 3, Repeat gives 5 and the result is 3 - |5 - 3| = 1, on the way back
    // down.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so callers can test for arrival with ==. A negative maxDelta
    // moves away from it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDelta is negative: the first test then fails and d / len would
    // divide by zero.
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals rotation * scale without a second matrix product.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace engine::math
