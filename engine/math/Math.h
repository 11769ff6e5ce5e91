#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The engine's vector types. Coordinates: y up, z forward, x right; positive rotation about y
// turns +z towards +x.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Vec3 Forward() {
    return {0.0f, 0.0f, 1.0f};
}
inline Vec3 Up() {
    return {0.0f, 1.0f, 0.0f};
}
inline Vec3 Right() {
    return {1.0f, 0.0f, 0.0f};
}
inline Quat Identity() {
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat Euler(float x_deg, float y_deg, float z_deg);
inline Quat Euler(const Vec3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}
// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of Euler().
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) looks along `forward` with `up` as near to its up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

// No component is infinite or NaN.
bool IsFinite(const Vec2& v);
bool IsFinite(const Vec3& v);
bool IsFinite(const Quat& q);

float Clamp(float value, float low, float high);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
// Shortest signed difference from `current` to `target`, both in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Quat Nlerp(const Quat& a, const Quat& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
float MoveTowards(float current, float target, float max_delta);

// Critically damped approach of `current` to `target`; `velocity` carries the rate between
// calls. Stable for any time step.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt,
                 float max_speed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float dt,
                      float max_speed = 1e30f);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time,
                float dt, float max_speed = 1e30f);

// Two-dimensional gradient noise in [0, 1], smooth and repeatable for the same input.
float PerlinNoise(float x, float y);

}  // namespace math
}  // namespace engine
