/*
 * Supplies the engine's rotation, interpolation, smoothing and noise helpers, with angles in
 * degrees at the interface and radians inside. Euler and ToEuler share one axis order and must
 * change together. The interpolators pass their blend factor through Clamp01, so they do not
 * extrapolate, and the angle variants use DeltaAngle to take the short way round. The damping
 * functions keep their state in the caller's velocity, while the noise reads a table built on
 * first use.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::math {

Quat Euler(float x_deg, float y_deg, float z_deg) {
    const Quat qx = glm::angleAxis(x_deg * kDegToRad, Right());
    const Quat qy = glm::angleAxis(y_deg * kDegToRad, Up());
    const Quat qz = glm::angleAxis(z_deg * kDegToRad, Forward());
    return qy * qx * qz;
}

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 after the addition.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // A tiny negative such as -1e-9 rounds to exactly 360 when 360 is added; returning 0 keeps the
    // range half open.
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Vec3 ToEuler(const Quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sx = -m[2][1];
    float x, y, z;
    // Within about a quarter of a degree of straight up or down, the y and z turns share an axis
    // and the atan2 arguments below shrink towards zero.
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(Clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0.0f ? kPi / 2.0f : -kPi / 2.0f;
        // With z fixed at 0 the first column is (cos y, 0, -sin y), so y takes up the whole
        // remaining turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return Identity();
    }
    const Vec3 z = forward / length;
    // With y up and z forward, up cross forward gives right; swapping the operands would mirror
    // the basis.
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // `up` is parallel to the view direction or zero, so another reference is needed: world
        // up, or world forward when the view is itself nearly vertical.
        x = glm::cross(std::abs(z.y) < 0.9f ? Up() : Forward(), z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. The cap at 1 stops rounding error
    // from making acos return NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float Clamp(float value, float low, float high) {
    return std::max(low, std::min(high, value));
}
bool IsFinite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    // Also works for a descending range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    // Equal ends would divide by zero.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw difference is -340, which becomes +20 below. Exactly -180 is turned
    // into +180, so a half turn has one answer.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 20 is 365.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // Negating b leaves its rotation unchanged but puts it on the same side as a, so the blend
    // follows the shorter arc.
    const Quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float MoveTowards(float current, float target, float max_delta) {
    // Snapping inside the last step prevents overshoot: from 9 towards 10 with a step of 3 gives
    // 10, not 12.
    if (std::abs(target - current) <= max_delta) {
        return target;
    }
    return current + (target > current ? max_delta : -max_delta);
}

float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt,
                 float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    // No time has passed, so velocity is left alone; this also guards the division by dt further
    // down.
    if (dt <= 0.0f) {
        return current;
    }
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    // Polynomial approximation of exp(-x). It stays between 0 and 1 for any positive x, which
    // keeps long steps stable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float max_change = max_speed * smooth_time;
    // Limiting the distance to the goal limits the speed; the real goal is kept aside because
    // `target` is moved to match the shortened distance.
    const float change = Clamp(current - target, -max_change, max_change);
    const float goal = target;
    target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        // Output equals the goal here, so the velocity becomes zero and the next call starts from
        // rest.
        velocity = (output - goal) / dt;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float dt,
                      float max_speed) {
    // Moves the target to within half a turn of current, so 350 to 10 is damped towards 370. The
    // result may therefore leave [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smooth_time, dt, max_speed);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time,
                float dt, float max_speed) {
    // Each axis is damped separately, so max_speed limits each component rather than the length of
    // the velocity.
    return {SmoothDamp(current.x, target.x, velocity.x, smooth_time, dt, max_speed),
            SmoothDamp(current.y, target.y, velocity.y, smooth_time, dt, max_speed),
            SmoothDamp(current.z, target.z, velocity.z, smooth_time, dt, max_speed)};
}

namespace {

// A fixed permutation so the noise is the same on every run.
const std::array<int, 512>& Permutation() {
    static const std::array<int, 512> table = [] {
        std::array<int, 256> base{};
        for (int i = 0; i < 256; ++i) {
            base[static_cast<size_t>(i)] = i;
        }
        unsigned state = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // Shuffles from the top down, swapping each entry with one at or below it. The low
            // bits of such a generator repeat quickly, so they are shifted out.
            const int j = static_cast<int>((state >> 8) % static_cast<unsigned>(i + 1));
            std::swap(base[static_cast<size_t>(i)], base[static_cast<size_t>(j)]);
        }
        std::array<int, 512> doubled{};
        for (int i = 0; i < 512; ++i) {
            // The second copy lets PerlinNoise index up to 255 + 255 + 1 = 511 without wrapping.
            doubled[static_cast<size_t>(i)] = base[static_cast<size_t>(i & 255)];
        }
        return doubled;
    }();
    return table;
}

// Slope and curvature are zero at t = 0 and t = 1, so neighbouring noise cells join without a
// visible crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset (x, y) with one of eight directions picked by the low three hash bits.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The mask repeats the pattern every 256 units and also handles negative cells: -1 becomes
    // 255. The floored coordinate must fit an int.
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    auto at = [&](int i) { return p[static_cast<size_t>(i)]; };
    const int aa = at(at(xi) + yi);
    const int ab = at(at(xi) + yi + 1);
    const int ba = at(at(xi + 1) + yi);
    const int bb = at(at(xi + 1) + yi + 1);
    // Each corner's gradient gets the offset from that corner. At whole-number coordinates the
    // offset and both fades are zero, so the result there is 0.5.
    const float x1 = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
    const float x2 = Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
    const float n = Lerp(x1, x2, v);  // in about [-1, 1]
    return Clamp01(n * 0.5f + 0.5f);
}

}  // namespace engine::math
