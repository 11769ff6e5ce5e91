#pragma once

#include <string>
#include <vector>

#include "content/track/DressingLayout.h"
#include "content/track/PaceNoteEdit.h"
#include "content/track/RoadGeometry.h"
#include "content/track/TerrainShaper.h"
#include "content/track/TrackNames.h"
#include "engine/math/Math.h"
#include "game/names/Nombres.h"

namespace content {

// Road banking in degrees from `distance` metres along the road, blended linearly to the next
// key (positive raises the left edge).
struct BankKey {
    float distance;
    float degrees;
};

// A rise of the road over the hills, centred `at` metres along it. A crest swells and falls
// evenly over `length`; a jump climbs to `height` over `length` and lands on a slope twice as
// long, so a car at speed leaves the ground at its lip.
struct RoadBump {
    float at;
    float length;
    float height;
};

// Everything that tells one stage or circuit apart from another.
struct TrackLayout {
    // x and z in metres from the terrain's corner; y is metres above the natural hills when
    // `follow_hills` is set, otherwise the height itself.
    std::vector<engine::Vec3> control_points;
    bool closed = false;
    float width = 8.0f;
    std::vector<RoadStretch> stretches{{0.0f, rally::nombres::kTierra}};
    std::vector<BankKey> banking;
    std::vector<RoadBump> crests;
    std::vector<RoadBump> jumps;
    std::string ground_tag = rally::nombres::kBaseTierra;
    TerrainShaper::Hills hills;
    TerrainShaper::Edge edge;
    bool follow_hills = true;
    // Samples along each side of the 1000 m terrain.
    int terrain_resolution = 513;
    // Walls, trees, stones, banners, the ground's look, light and sky.
    DressingLayout dressing;
    // The designer's own changes to the co-driver's notes.
    std::vector<PaceNoteEdit> pace_notes;
    // A stage's two intermediate timing points, metres along the road; empty: a third and two
    // thirds of the way from the start to the finish.
    std::vector<float> splits;
};

}  // namespace content
