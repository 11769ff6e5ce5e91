/*
 * Turns a road's centre line into triangle strips, one per surface stretch. The constructor sorts
 * the stretches, then walks the spline samples once, giving each run of quads to the stretch in
 * force and building it through AddQuadStrip and Edge. SurfaceAt answers from the sorted stretches
 * alone, not from the pieces.
 */
#include "content/track/RoadGeometry.h"
#include "game/names/Nombres.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec2;
using engine::Vec3;

RoadGeometry::RoadGeometry(const RoadSpline& spline, float width,
                           std::vector<RoadStretch> stretches,
                           std::vector<float> banking_per_sample)
    : width_(std::max(2.0f, width)),
      stretches_(std::move(stretches)),
      banking_(std::move(banking_per_sample)) {
    if (stretches_.empty()) {
        stretches_.push_back({0.0f, rally::nombres::kAsfalto});
    }
    std::sort(stretches_.begin(), stretches_.end(),
              [](const RoadStretch& a, const RoadStretch& b) { return a.start < b.start; });
    // The first stretch is pulled back to 0 so that no road before it is left without a surface.
    stretches_.front().start = 0.0f;
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    // A closed road has one quad more, joining the last sample to the first.
    const size_t quads = spline.Closed() ? n : n - 1;
    size_t begin = 0;
    for (size_t s = 0; s < stretches_.size(); ++s) {
        const float end_distance = s + 1 < stretches_.size() ? stretches_[s + 1].start : 1e30f;
        size_t end = begin;
        // A quad belongs to the stretch in force at its first sample: with samples 2 m apart, a
        // stretch from 5 m gets its first quad at 6 m. One too short to hold a sample gets no
        // piece.
        while (end < quads && samples[end].distance < end_distance) {
            ++end;
        }
        if (end > begin) {
            Piece piece{stretches_[s].tag,
                        samples[begin].distance,
                        end < n ? samples[end % n].distance : spline.Length(),
                        {}};
            AddQuadStrip(piece, spline, begin, end);
            pieces_.push_back(std::move(piece));
        }
        begin = end;
    }
}

Vec3 RoadGeometry::Edge(const RoadSpline::Sample& s, float side, float bank_deg) const {
    const float half = 0.5f * width_;
    const float bank = bank_deg * engine::math::kDegToRad;
    // With width 8 and 10 degrees of banking, the left edge rises and the right drops about 0.69
    // m, each 3.94 m out.
    return s.position + s.right * (side * half * std::cos(bank)) +
           Vec3(0.0f, kSurfaceLift - side * half * std::sin(bank), 0.0f);
}

void RoadGeometry::AddQuadStrip(Piece& piece, const RoadSpline& spline, size_t from,
                                size_t to) const {
    const auto& samples = spline.Samples();
    const size_t n = samples.size();
    auto bank = [&](size_t i) { return i < banking_.size() ? banking_[i] : 0.0f; };
    TriangleSoup& soup = piece.soup;
    // `to` is included, so neighbouring pieces meet on the same edge points.
    for (size_t i = from; i <= to; ++i) {
        const size_t k = i % n;
        const float v = samples[k].distance / width_;
        soup.positions.push_back(Edge(samples[k], -1.0f, bank(k)));
        soup.uvs.push_back(Vec2(0.0f, v));
        soup.positions.push_back(Edge(samples[k], 1.0f, bank(k)));
        soup.uvs.push_back(Vec2(1.0f, v));
    }
    // Left edge, next left, right: the triangles face up.
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(to - from); ++q) {
        const std::uint32_t l0 = 2 * q;
        const std::uint32_t r0 = l0 + 1;
        const std::uint32_t l1 = l0 + 2;
        const std::uint32_t r1 = l0 + 3;
        soup.indices.insert(soup.indices.end(), {l0, l1, r0, r0, l1, r1});
    }
}

const std::string& RoadGeometry::SurfaceAt(float distance) const {
    const RoadStretch* found = &stretches_.front();
    // Relies on the sorted order: the last start not beyond `distance` wins.
    for (const RoadStretch& stretch : stretches_) {
        if (stretch.start <= distance) {
            found = &stretch;
        }
    }
    return found->tag;
}

}  // namespace content
