/*
 * Builds tracks from a TrackLayout and measures the result against numbers worked out by hand: the
 * drawn road pieces, the poses along the road and the terrain under it. Most tests start from
 * FlatLayout; the others use a hilly loop, the record of one circuit or the record of each race
 * scene. A TrackBuilder does its work in the constructor and is only queried afterwards, so no
 * order of calls matters and the tests share no state. Road vertices come in pairs, left edge
 * first, so cross-section i is found at 2 * i and 2 * i + 1.
 */
#include "content/track/TrackBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/RaceScenes.h"
#include "engine/terrain/TerrainData.h"

namespace {

using content::TrackBuilder;
using content::TrackLayout;
using engine::Vec3;

TrackLayout CircuitLayout() {
    return content::ReadRaceSceneRecord("CIRCUITO_RALLYCROSS_0").record.circuit.layout;
}

// With follow_hills off, the height of the road comes from the y of the points alone, so a test
// can predict it exactly.
TrackLayout FlatLayout(std::vector<Vec3> points, bool closed) {
    TrackLayout layout;
    layout.control_points = std::move(points);
    layout.closed = closed;
    layout.follow_hills = false;
    layout.terrain_resolution = 257;
    return layout;
}

float Distance2D(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(TrackBuilderTest, StraightRoadHasItsLengthAndWidthEverywhere) {
    TrackLayout layout = FlatLayout({{100, 2, 500}, {500, 2, 500}, {900, 2, 500}}, false);
    layout.width = 9.0f;
    const TrackBuilder track(layout);
    EXPECT_NEAR(track.Length(), 800.0f, 0.5f);
    for (const auto& piece : track.Road().Pieces()) {
        const auto& p = piece.soup.positions;
        // One step is one cross-section, left vertex and right vertex. The test is written as i +
        // 1 < size because size - 1 would wrap round for an empty piece.
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            ASSERT_NEAR(glm::length(p[i + 1] - p[i]), 9.0f, 1e-3f) << "cross-section " << i / 2;
        }
    }
}

TEST(TrackBuilderTest, BankingTiltsTheRoadAboutItsCentreLine) {
    TrackLayout layout = FlatLayout({{100, 0, 500}, {900, 0, 500}}, false);
    layout.width = 10.0f;
    layout.banking = {{0.0f, 0.0f}, {400.0f, 6.0f}, {800.0f, -4.0f}};
    const TrackBuilder track(layout);
    struct Case {
        float distance;
        float bank;
    };
    // Banking runs linearly between its keys: 600 m is halfway from 6 to -4 degrees, giving 1, and
    // 790 m is 390/400 of the way, giving 6 - 9.75 = -3.75.
    for (const Case c : {Case{0.0f, 0.0f}, Case{200.0f, 3.0f}, Case{400.0f, 6.0f},
                         Case{600.0f, 1.0f}, Case{790.0f, -3.75f}}) {
        EXPECT_NEAR(track.BankAt(c.distance), c.bank, 1e-3f) << c.distance;
        // The offset is the half width as seen from above. At 6 degrees that is 5 * cos 6 = 4.97
        // m, and a slope of tan 6 over twice that rises 1.045 m, which is 10 * sin 6. The factor
        // 0.01745 turns degrees into radians.
        const content::RoadPose left =
            track.PoseAt(c.distance, -5.0f * std::cos(c.bank * 0.01745f));
        const content::RoadPose right =
            track.PoseAt(c.distance, 5.0f * std::cos(c.bank * 0.01745f));
        // Positive banking raises the left edge by width × sin(bank) over the right one.
        EXPECT_NEAR(left.position.y - right.position.y, 10.0f * std::sin(c.bank * 0.01745f), 0.01f)
            << c.distance;
    }
    // The drawn road agrees with the poses: the vertices at 400 m.
    const auto& p = track.Road().Pieces().front().soup.positions;
    // x = 500 lies 400 m after the start at x = 100. A sample's index can be doubled into a vertex
    // index only because this layout has no stretches, so the front piece begins at sample 0.
    const size_t at400 = 2 * static_cast<size_t>(track.Spline()->NearestSample({500, 0, 500}));
    EXPECT_NEAR(p[at400].y - p[at400 + 1].y, 10.0f * std::sin(6.0f * 0.01745f), 0.01f);
}

TEST(TrackBuilderTest, EachStretchIsOnePieceTaggedWithItsSurfaceAndPiecesJoinWithoutGaps) {
    TrackLayout layout =
        FlatLayout({{300, 0, 300}, {700, 0, 300}, {700, 0, 700}, {300, 0, 700}}, true);
    layout.stretches = {
        {0.0f, "Asfalto"}, {300.0f, "Tierra"}, {800.0f, "Nieve"}, {1100.0f, "Asfalto"}};
    const TrackBuilder track(layout);
    const auto& pieces = track.Road().Pieces();
    // The first and last stretches have the same surface and meet at the lap line, yet they stay
    // two pieces. The count must hold before the arrays of four below are indexed.
    ASSERT_EQ(pieces.size(), 4u);
    const char* tags[] = {"Asfalto", "Tierra", "Nieve", "Asfalto"};
    const float starts[] = {0.0f, 300.0f, 800.0f, 1100.0f};
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].tag, tags[i]);
        // The 2 m of tolerance leaves room for a piece to begin on a cross-section near the
        // requested distance instead of exactly on it.
        EXPECT_NEAR(pieces[i].start, starts[i], 2.0f);
        EXPECT_EQ(track.Road().SurfaceAt(pieces[i].start + 1.0f), tags[i]);
        // Each piece ends on the very cross-section where the next begins, the last one on the
        // first cross-section of the lap.
        const auto& next = pieces[(i + 1) % pieces.size()].soup.positions;
        const auto& own = pieces[i].soup.positions;
        // Compared exactly, not within a tolerance: neighbouring pieces must repeat the same two
        // vertices, or a crack could show between them.
        EXPECT_EQ(own[own.size() - 2], next[0]) << "after piece " << i;
        EXPECT_EQ(own[own.size() - 1], next[1]) << "after piece " << i;
        EXPECT_NEAR(pieces[i].end, i + 1 < pieces.size() ? pieces[i + 1].start : track.Length(),
                    1e-3f);
    }
}

// Every point of the drawn road, its corners and the middles of its triangles and edges, lies a
// little above the terrain: never under it, never floating.
void ExpectRoadJustAboveTerrain(const TrackBuilder& track, const std::string& what) {
    const engine::TerrainData& terrain = *track.Terrain();
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const auto& piece : track.Road().Pieces()) {
        const auto& p = piece.soup.positions;
        const auto& idx = piece.soup.indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vec3 a = p[idx[t]];
            const Vec3 b = p[idx[t + 1]];
            const Vec3 c = p[idx[t + 2]];
            // Corners alone would not do, since the terrain has its own grid and could poke
            // through the middle of a road triangle whose corners are all clear.
            for (const Vec3 q :
                 {a, b, c, (a + b + c) / 3.0f, (a + b) * 0.5f, (b + c) * 0.5f, (a + c) * 0.5f}) {
                const float gap = q.y - terrain.SampleHeight(q.x, q.z);
                lowest = std::min(lowest, gap);
                highest = std::max(highest, gap);
            }
        }
    }
    EXPECT_GT(lowest, 0.0f) << what;
    EXPECT_LT(highest, 0.6f) << what;
}

TEST(TrackBuilderTest, TerrainLiesJustUnderBankedRoadOnHills) {
    TrackLayout layout;
    layout.control_points = {{200, 0, 200}, {800, 6, 250}, {750, -4, 800}, {250, 3, 700}};
    layout.closed = true;
    layout.width = 11.0f;
    // At 7 degrees an edge of this 11 m road lies 5.5 * sin 7 = 0.67 m above or below the centre
    // line, more than the 0.6 m gap allowed, so terrain that stayed level across the road would
    // fail.
    layout.banking = {{0.0f, 0.0f}, {500.0f, 7.0f}, {1200.0f, -6.0f}, {2000.0f, 0.0f}};
    layout.hills = {15.0f, 200.0f, 11};
    ExpectRoadJustAboveTerrain(TrackBuilder(layout), "test loop");
}

// The roads of every race scene: the terrain lies just under them, crests and jumps included,
// and they keep clear of the terrain's edges, where the backdrops stand.
TEST(TrackBuilderTest, RoadOfEveryRaceSceneLiesJustAboveTheTerrainAndStaysOnIt) {
    for (const content::RaceSceneEntry& entry : content::RaceScenes()) {
        const auto read = content::ReadRaceSceneRecord(entry.name);
        const TrackBuilder track(read.record.Layout());
        ExpectRoadJustAboveTerrain(track, entry.name);
        for (const auto& s : track.Spline()->Samples()) {
            // An ASSERT leaves the whole test, so the first sample too near an edge also ends the
            // check of the scenes that follow.
            ASSERT_GT(std::min(s.position.x, s.position.z), 40.0f) << entry.name;
            ASSERT_LT(std::max(s.position.x, s.position.z), TrackBuilder::kTerrainSize - 40.0f)
                << entry.name;
        }
    }
}

TEST(TrackBuilderTest, PosesFaceAlongTheRoadAndLieOnItsSurface) {
    // The road runs diagonally, with equal steps in x and z, hence a heading of 45 degrees and a
    // forward vector with both parts at the square root of one half.
    const TrackBuilder track(FlatLayout({{100, 3, 100}, {900, 3, 900}}, false));
    const content::RoadPose pose = track.PoseAt(200.0f, 2.0f);
    const Vec3 forward = pose.rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(pose.heading, 45.0f, 0.1f);
    EXPECT_NEAR(pose.position.y, 3.0f + content::RoadGeometry::kSurfaceLift, 1e-3f);
    EXPECT_NEAR(Distance2D(pose.position, track.PoseAt(200.0f).position), 2.0f, 1e-3f);
}

TEST(TrackBuilderTest, TerrainIsPaintedWithThePathUnderTheRoadAndGroundElsewhere) {
    const TrackBuilder track(CircuitLayout());
    const engine::TerrainData& terrain = *track.Terrain();
    ASSERT_EQ(terrain.TextureLayers(), 3);
    EXPECT_EQ(terrain.GrassLayers(), 2);
    EXPECT_EQ(terrain.WeightResolution() / terrain.DetailResolution(), 2);
    // N weights along a side span N - 1 cells. Dividing by N would shift the lookup further the
    // farther a point lies from the origin.
    const float cell = terrain.Size() / static_cast<float>(terrain.WeightResolution() - 1);
    auto weights_at = [&](const Vec3& p) {
        const int x = static_cast<int>(std::lround(p.x / cell));
        const int z = static_cast<int>(std::lround(p.z / cell));
        return Vec3(terrain.Weight(x, z, 0), terrain.Weight(x, z, 1), terrain.Weight(x, z, 2));
    };
    for (float d = 0.0f; d < track.Length(); d += 40.0f) {
        const content::RoadPose pose = track.PoseAt(d);
        // The road's layer must have the full weight and the other two none, so the comparison is
        // exact; a blend at the centre line would fail.
        EXPECT_EQ(weights_at(pose.position), Vec3(0, 0, 1)) << d;
        const Vec3 beside = pose.position + pose.right * 40.0f;
        const auto& near =
            track.Spline()->Samples()[static_cast<size_t>(track.Spline()->NearestSample(beside))];
        // On a closed circuit, 40 m to the right may land on or near another part of the lap. Such
        // points are skipped, and plain ground is expected only where the nearest centre line is
        // over 20 m away.
        if (Distance2D(near.position, beside) > 20.0f) {
            EXPECT_EQ(weights_at(beside), Vec3(1, 0, 0)) << d;
        }
    }
}

}  // namespace
