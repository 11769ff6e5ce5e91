/*
 * Turns control points into evenly spaced road samples, each with a position, level directions and
 * a distance. The constructor does the work once: DenseCurve traces the spline through CatmullRom,
 * the chord lengths are summed into a table, and samples_ is filled by walking that table. At and
 * NearestSample then work on samples_ rather than on the curve, so they see the heights Raise has
 * added. samples_ stays sorted by distance, which the binary search in At needs.
 */
#include "content/track/RoadSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {

using engine::Vec3;

RoadSpline::RoadSpline(std::vector<Vec3> control_points, bool closed, float step)
    : points_(std::move(control_points)), closed_(closed), step_(std::max(0.25f, step)) {
    if (points_.size() < 2) {
        points_ = {Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
    }
    const std::vector<Vec3> dense = DenseCurve();
    std::vector<float> lengths(dense.size(), 0.0f);
    for (size_t i = 1; i < dense.size(); ++i) {
        lengths[i] = lengths[i - 1] + glm::length(dense[i] - dense[i - 1]);
    }
    length_ = lengths.back();
    // Rounding the count down and stretching the spacing makes the samples fill the length evenly:
    // 101 m at a 2 m step gives 51 samples on an open road, the last at 101 m, or 50 on a closed
    // one, the last at 98.98 m, in both cases 2.02 m apart.
    const int count =
        std::max(2, static_cast<int>(std::floor(length_ / step_)) + (closed_ ? 0 : 1));
    const float spacing =
        closed_ ? length_ / static_cast<float>(count) : length_ / static_cast<float>(count - 1);
    size_t segment = 1;
    for (int i = 0; i < count; ++i) {
        const float d = std::min(spacing * static_cast<float>(i), length_);
        // d does not decrease from sample to sample, so segment carries over and the dense curve
        // is walked once in all.
        while (segment + 1 < dense.size() && lengths[segment] < d) {
            ++segment;
        }
        const float span = lengths[segment] - lengths[segment - 1];
        const float t = span > 0.0f ? (d - lengths[segment - 1]) / span : 0.0f;
        samples_.push_back({dense[segment - 1] + (dense[segment] - dense[segment - 1]) * t,
                            Vec3(0.0f), Vec3(0.0f), d});
    }
    const size_t n = samples_.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t next = closed_ ? (i + 1) % n : std::min(i + 1, n - 1);
        const size_t prev = closed_ ? (i + n - 1) % n : (i == 0 ? 0 : i - 1);
        Vec3 forward = samples_[next].position - samples_[prev].position;
        // Dropping the height keeps forward and right level, so Raise can change heights without
        // touching them.
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vec3(0, 0, 1);
        samples_[i].forward = forward;
        samples_[i].right = Vec3(forward.z, 0.0f, -forward.x);
    }
}

void RoadSpline::Raise(const std::function<float(float)>& lift) {
    for (Sample& s : samples_) {
        s.position.y += lift(s.distance);
    }
}

Vec3 RoadSpline::CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                            float t) {
    // Centripetal parameterisation: no cusps or loops between close control points.
    auto knot = [](float ti, const Vec3& a, const Vec3& b) {
        // The floor keeps knots distinct when two points coincide; the divisions below would
        // otherwise be by zero.
        return ti + std::max(1e-4f, std::sqrt(glm::length(b - a)));
    };
    const float t0 = 0.0f;
    const float t1 = knot(t0, p0, p1);
    const float t2 = knot(t1, p1, p2);
    const float t3 = knot(t2, p2, p3);
    // u runs over the middle interval, so t = 0 gives p1 and t = 1 gives p2; p0 and p3 just shape
    // the tangents.
    const float u = t1 + (t2 - t1) * t;
    const Vec3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
    const Vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
    const Vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
    const Vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
    const Vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}

std::vector<Vec3> RoadSpline::DenseCurve() const {
    const int n = static_cast<int>(points_.size());
    auto point = [&](int i) {
        if (closed_) {
            // The remainder of a negative number is negative in C++, hence the second modulo: with
            // n = 5, i = -1 gives 4.
            return points_[static_cast<size_t>(((i % n) + n) % n)];
        }
        if (i < 0) {
            // An open road has no neighbour beyond its ends, so one is made by continuing the end
            // segment straight on.
            return points_[0] * 2.0f - points_[1];
        }
        if (i >= n) {
            return points_[static_cast<size_t>(n - 1)] * 2.0f - points_[static_cast<size_t>(n - 2)];
        }
        return points_[static_cast<size_t>(i)];
    };
    constexpr int kPerSegment = 32;
    const int segments = closed_ ? n : n - 1;
    std::vector<Vec3> dense;
    dense.reserve(static_cast<size_t>(segments * kPerSegment + 1));
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < kPerSegment; ++k) {
            dense.push_back(CatmullRom(point(s - 1), point(s), point(s + 1), point(s + 2),
                                       static_cast<float>(k) / kPerSegment));
        }
    }
    // Each segment stops short of t = 1, since the next one starts there; the very last point has
    // to be added by hand. On a closed road it repeats the first, so the length includes the way
    // back.
    dense.push_back(closed_ ? points_[0] : points_.back());
    return dense;
}

RoadSpline::Sample RoadSpline::At(float distance) const {
    if (closed_) {
        distance = std::fmod(distance, length_);
        // fmod keeps the sign of its argument, so -3 on a 100 m road becomes 97.
        if (distance < 0.0f) {
            distance += length_;
        }
    } else {
        distance = std::clamp(distance, 0.0f, length_);
    }
    const size_t n = samples_.size();
    auto it = std::upper_bound(samples_.begin(), samples_.end(), distance,
                               [](float d, const Sample& s) { return d < s.distance; });
    const size_t next_index = static_cast<size_t>(it - samples_.begin());
    const size_t i = next_index == 0 ? 0 : next_index - 1;
    const size_t j = closed_ ? (i + 1) % n : std::min(i + 1, n - 1);
    // Past the last sample of a closed road the next one is sample 0, whose distance is 0; the
    // road's length stands in for it.
    const float end = j == 0 && closed_ ? length_ : samples_[j].distance;
    const float span = end - samples_[i].distance;
    const float t = span > 0.0f ? (distance - samples_[i].distance) / span : 0.0f;
    // Directions are taken from the sample at or before the distance; position and distance are
    // replaced below.
    Sample result = samples_[i];
    result.position = samples_[i].position + (samples_[j].position - samples_[i].position) * t;
    result.distance = distance;
    return result;
}

int RoadSpline::NearestSample(const Vec3& point) const {
    int best = 0;
    float best_d = std::numeric_limits<float>::max();
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float dx = samples_[i].position.x - point.x;
        const float dz = samples_[i].position.z - point.z;
        const float d = dx * dx + dz * dz;
        // The strict comparison keeps the lowest index on a tie.
        if (d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace content
