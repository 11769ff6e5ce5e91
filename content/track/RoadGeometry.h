#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/track/RoadSpline.h"
#include "engine/math/Math.h"

namespace content {

// A surface from `start` metres along the road on: "Asfalto", "Tierra" or "Nieve".
struct RoadStretch {
    float start;
    std::string tag;
};

// Triangles of one piece of road, in the terrain's space.
struct TriangleSoup {
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint32_t> indices;
};

// The drivable road along a centre line: one piece per surface stretch, so each piece can be a
// collider tagged with its surface. Banking tilts the road about its centre line (degrees,
// positive raises the left edge).
class RoadGeometry {
  public:
    struct Piece {
        std::string tag;
        float start;
        float end;
        TriangleSoup soup;
    };

    // Height of the road surface above its centre line.
    static constexpr float kSurfaceLift = 0.05f;

    RoadGeometry(const RoadSpline& spline, float width, std::vector<RoadStretch> stretches,
                 std::vector<float> banking_per_sample = {});

    const std::vector<Piece>& Pieces() const { return pieces_; }
    float Width() const { return width_; }
    // The surface tag at a distance along the road.
    const std::string& SurfaceAt(float distance) const;

  private:
    void AddQuadStrip(Piece& piece, const RoadSpline& spline, size_t from, size_t to) const;
    engine::Vec3 Edge(const RoadSpline::Sample& s, float side, float bank_deg) const;

    float width_;
    std::vector<RoadStretch> stretches_;
    std::vector<float> banking_;
    std::vector<Piece> pieces_;
};

}  // namespace content
