#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace content {

// The centre line of a road: a centripetal Catmull-Rom curve through control points, resampled
// at even arc-length steps so that every sample is `step` metres from the next.
class RoadSpline {
  public:
    struct Sample {
        engine::Vec3 position;
        engine::Vec3 forward;  // along the road, level
        engine::Vec3 right;    // across the road, level
        float distance;        // from the first sample along the road
    };

    RoadSpline(std::vector<engine::Vec3> control_points, bool closed, float step = 2.0f);

    // Raises every sample by `lift(distance)` metres; the road's length stays that of its plan.
    void Raise(const std::function<float(float)>& lift);

    bool Closed() const { return closed_; }
    float Length() const { return length_; }
    const std::vector<Sample>& Samples() const { return samples_; }
    // The sample at a distance along the road (wrapping on a closed road, clamped on an open one),
    // interpolated between the two nearest samples.
    Sample At(float distance) const;
    // Index of the sample nearest to a point (horizontal distance).
    int NearestSample(const engine::Vec3& point) const;

  private:
    static engine::Vec3 CatmullRom(const engine::Vec3& p0, const engine::Vec3& p1,
                                   const engine::Vec3& p2, const engine::Vec3& p3, float t);
    std::vector<engine::Vec3> DenseCurve() const;

    std::vector<engine::Vec3> points_;
    bool closed_;
    float step_;
    float length_ = 0.0f;
    std::vector<Sample> samples_;
};

}  // namespace content
