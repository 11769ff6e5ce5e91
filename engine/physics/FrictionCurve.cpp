/*
 * Evaluates a tyre grip curve from the size of the slip and then restores its sign; non-finite
 * slip gives no grip.
 */
#include "engine/physics/FrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FrictionCurve::Evaluate(float slip) const {
    if (!std::isfinite(slip)) {
        return 0.0f;
    }
    const float s = std::abs(slip);
    float value = asymptote_value;
    if (extremum_slip > 0.0f && s < extremum_slip) {
        const float t = s / extremum_slip;
        // With the extremum at (0.4, 1), slip 0.2 gives t = 0.5 and a value of 0.75.
        value = extremum_value * t * (2.0f - t);
    } else if (asymptote_slip > extremum_slip && s < asymptote_slip) {
        const float u =
            (s - std::max(extremum_slip, 0.0f)) / (asymptote_slip - std::max(extremum_slip, 0.0f));
        value = extremum_value + (asymptote_value - extremum_value) * u * u * (3.0f - 2.0f * u);
    }
    return slip < 0.0f ? -value : value;
}

float FrictionCurve::Peak() const {
    // Neither piece rises above its end values, so comparing those is enough.
    return std::max({0.0f, extremum_value, asymptote_value});
}

}  // namespace engine
