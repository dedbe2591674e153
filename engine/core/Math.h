#pragma once
// Math on glm in the engine's conventions: left-handed, Y up, +Z forward, +X right.
// Euler angles are degrees (x = pitch, y = yaw, z = roll), applied roll, then pitch, then yaw.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

namespace math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Epsilon = 1e-6f;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Right{1, 0, 0};

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

// Roll about Z, then pitch about X, then yaw about Y.
inline Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Up) * AngleAxis(degrees.x, Right) * AngleAxis(degrees.z, Forward);
}
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

// Angles in [0, 360) that Euler() turns back into the same rotation.
Vector3 EulerAngles(const Quaternion& q);

// Rotation whose +Z is forward and whose +Y is as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);

inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
// Rotates from towards to by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two vectors, in [0, 180].
float Angle(const Vector3& a, const Vector3& b);
// Signed angle in degrees from a to b about axis.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);

inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Wraps an angle difference into [-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);

inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
// Unit vector, or zero for a (near) zero vector.
inline Vector3 Normalized(const Vector3& v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}
inline Vector3 ClampMagnitude(const Vector3& v, float max) {
    float len = glm::length(v);
    return len > max && len > 0 ? v * (max / len) : v;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    return v - normal * glm::dot(v, normal) / std::max(glm::dot(normal, normal), Epsilon);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

// Translation * rotation * scale.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace math
}  // namespace engine
