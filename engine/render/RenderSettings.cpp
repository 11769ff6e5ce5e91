/*
 * Checks fog values before storing them and works out how much of a surface's colour the fog
 * leaves at a distance.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

RenderSettings::RenderSettings(Scene& /*scene*/) {}

void RenderSettings::SetFogDensity(float density) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(density) || density < 0.0f) {
        Log::Warning("fog: density " + std::to_string(density) + " refused");
        return;
    }
    fog_density_ = density;
}

void RenderSettings::SetFogDistances(float start, float end) {
    // The end must lie beyond the start, or the linear case of FogFactor could divide by zero.
    if (!std::isfinite(start) || !std::isfinite(end) || end <= start) {
        Log::Warning("fog: distances " + std::to_string(start) + " to " + std::to_string(end) +
                     " refused");
        return;
    }
    fog_start_ = start;
    fog_end_ = end;
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog_enabled_) {
        return 1.0f;
    }
    distance = std::max(0.0f, distance);
    switch (fog_mode_) {
        case FogMode::Exponential:
            return std::exp(-fog_density_ * distance);
        case FogMode::ExponentialSquared: {
            const float d = fog_density_ * distance;
            return std::exp(-d * d);
        }
        case FogMode::Linear:
            // With the default 0 and 300, a distance of 75 leaves (300 - 75) / 300 = 0.75, and
            // anything past 300 clamps to 0.
            return math::Clamp01((fog_end_ - distance) / (fog_end_ - fog_start_));
    }
    return 1.0f;
}

}  // namespace engine
