#pragma once

namespace engine {

// A tyre's grip against slip in one direction (forward or sideways), as five numbers: the curve
// rises from (0, 0) to its extremum, eases to its asymptote and stays there. The wheel turns it
// into force as Evaluate(slip) × stiffness × the wheel's normal load.
struct FrictionCurve {
    float extremum_slip = 0.0f;
    float extremum_value = 0.0f;
    float asymptote_slip = 0.0f;
    float asymptote_value = 0.0f;
    float stiffness = 0.0f;

    // The grip factor at `slip` (stiffness not applied). Two Hermite pieces with a flat tangent
    // at the extremum and at the asymptote: the first through (0, 0) is the parabola that peaks
    // at the extremum, the second eases between the two points; beyond the asymptote the value
    // holds. Negative slip mirrors the curve (the force opposes the slip).
    float Evaluate(float slip) const;
    // The largest grip factor the curve reaches (stiffness not applied).
    float Peak() const;

    bool operator==(const FrictionCurve&) const = default;
};

}  // namespace engine
