/*
 * Reads the "dressing" and "environment" sections of a track record over values the caller has
 * already filled in, so whatever the record leaves out stands as it was. The two public methods
 * check the section's keys and then pass small tables of key, destination and range to shared
 * helpers. Single objects such as the trees are changed in place, while lists such as the walls
 * are built afresh and replace the old list as a whole. A reader for one list entry returns
 * whether that entry is to be kept, and List acts on the answer.
 */
#include "content/track/reader/DressingRecordReader.h"

#include <tuple>

#include "content/track/RecordLimits.h"

namespace content {
namespace {

using nlohmann::json;

// The ceiling for distances with no tighter bound of their own. It is not tied to the length of
// the road, which these readers do not know.
constexpr float kFar = 1e6f;

// Numbers of an object by name, each within its range.
void Numbers(RecordFields& fields, const json& node, const std::string& field,
             std::initializer_list<std::tuple<const char*, float*, float, float>> numbers) {
    // A key that is missing leaves its target alone, so a default or a preset's value stays in
    // force. The pointers are used before the call returns, so they may point into a caller's
    // local value.
    for (const auto& [key, out, low, high] : numbers) {
        // Copies by name: the web build's compiler captures no structured bindings.
        IfPresent(
            node, field, key,
            [&fields, out = out, low = low, high = high](const json& v, const std::string& f) {
                fields.Number(v, f, low, high, *out);
            });
    }
}

// The counterpart of Numbers for colours, which need no range in the table. Rows are independent,
// so one refused colour does not stop those after it.
void Colors(RecordFields& fields, const json& node, const std::string& field,
            std::initializer_list<std::pair<const char*, engine::Color*>> colors) {
    for (const auto& [key, out] : colors) {
        IfPresent(node, field, key, [&fields, out = out](const json& v, const std::string& f) {
            fields.Color(v, f, *out);
        });
    }
}

void Flag(RecordFields& fields, const json& node, const std::string& field, const char* key,
          bool& out) {
    IfPresent(node, field, key,
              [&](const json& v, const std::string& f) { fields.Boolean(v, f, out); });
}

// The list starts out empty, so a caller that assigns the result replaces its earlier points and
// does not add to them.
std::vector<engine::Vec3> Points(RecordFields& fields, const json& node, const std::string& field,
                                 std::size_t most) {
    std::vector<engine::Vec3> points;
    fields.Array(node, field, most, "points",
                 [&](const json& p, const std::string& pf) { fields.GroundPoint(p, pf, points); });
    return points;
}

// The "points" of a wall or a chain, two or more; anything else is one problem line.
bool PointLine(RecordFields& fields, const json& node, const std::string& field, std::size_t most,
               const char* what, std::vector<engine::Vec3>& out) {
    const std::string points_field = RecordFields::Join(field, "points");
    // Looked up by hand because absence matters here: a missing "points" leaves the list empty and
    // falls through to the complaint about two points.
    const auto it = node.find("points");
    std::vector<engine::Vec3> points;
    if (it != node.end() &&
        !fields.Array(*it, points_field, most, "points", [&](const json& p, const std::string& pf) {
            fields.GroundPoint(p, pf, points);
        })) {
        // Array has already reported why it refused the list, so a second line about too few
        // points would only repeat the trouble.
        return false;
    }
    // Counts the points that were accepted, not those written: a list of three with two refused
    // leaves one and fails here.
    if (points.size() < 2) {
        fields.Problem(points_field, std::string(what) + " needs two points or more");
        return false;
    }
    // Written only on success, so a failed line leaves `out` untouched.
    out = std::move(points);
    return true;
}

// A list of objects read one by one; given at all, it replaces the preset's list.
template <typename T, typename ReadOne>
void List(RecordFields& fields, const json& node, const std::string& field, const char* key,
          std::size_t most, const char* what, std::vector<T>& out, ReadOne read_one) {
    IfPresent(node, field, key, [&](const json& list, const std::string& f) {
        // Filled aside and moved over only if the list itself was accepted, so a value that is not
        // a list keeps the preset's entries. An empty list is accepted and clears them, which is
        // how a record gets rid of a preset's walls.
        std::vector<T> read;
        if (fields.Array(list, f, most, what, [&](const json& item, const std::string& item_field) {
                // A fresh value for each entry, so fields missing from one take the type's
                // defaults and not the values of the entry before.
                T value{};
                // An entry turned down by its reader is skipped; the others keep their order, but
                // those after it move up one place.
                if (read_one(item, item_field, value)) {
                    read.push_back(std::move(value));
                }
            })) {
            out = std::move(read);
        }
    });
}

// Shared by banners and props. It does not check the keys itself, so each caller must list
// "distance", "side" and "gap" among its own known keys. It returns true even when a number was
// refused: the entry then stays, with the default for that number.
bool ReadPlace(RecordFields& fields, const json& node, const std::string& field,
               RoadsidePlace& place) {
    Numbers(fields, node, field,
            {{"distance", &place.distance, 0.0f, kFar},
             {"side", &place.side, -1.0f, 1.0f},
             {"gap", &place.gap, 0.0f, 200.0f}});
    return true;
}

bool ReadWall(RecordFields& fields, const json& node, const std::string& field, WallRing& wall) {
    if (!fields.Object(node, field, {"points", "exterior", "height"})) {
        return false;
    }
    // Kept in a variable and returned at the end, so a wall without usable points still has its
    // flag and height checked and their problems reported in the same reading.
    const bool placed =
        PointLine(fields, node, field, record_limits::kWallPoints, "a wall", wall.points);
    Flag(fields, node, field, "exterior", wall.exterior);
    Numbers(fields, node, field, {{"height", &wall.height, 0.1f, 20.0f}});
    return placed;
}

// Placed by distances along the road and needs no points, so each field has a default and an empty
// object is a valid entry.
bool ReadRoadWall(RecordFields& fields, const json& node, const std::string& field,
                  RoadWall& wall) {
    if (!fields.Object(node, field, {"from", "to", "side", "gap", "spacing", "height"})) {
        return false;
    }
    Numbers(fields, node, field,
            {{"from", &wall.from, 0.0f, kFar},
             {"to", &wall.to, 0.0f, kFar},
             {"side", &wall.side, -1.0f, 1.0f},
             {"gap", &wall.gap, 0.0f, 200.0f},
             {"spacing", &wall.spacing, 2.0f, 500.0f},
             {"height", &wall.height, 0.1f, 20.0f}});
    // A refused number does not cost the wall: a height of 25 is above the limit of 20, and the
    // wall is kept at the default height of RoadWall.
    return true;
}

bool ReadTriggerChain(RecordFields& fields, const json& node, const std::string& field,
                      TriggerChain& chain) {
    if (!fields.Object(node, field, {"points", "height", "width"})) {
        return false;
    }
    // As with a wall, the points alone decide whether the chain is kept; height and width fall
    // back on their defaults.
    const bool placed =
        PointLine(fields, node, field, record_limits::kChainPoints, "a chain", chain.points);
    Numbers(fields, node, field,
            {{"height", &chain.height, 0.1f, 100.0f}, {"width", &chain.width, 0.1f, 100.0f}});
    return placed;
}

bool ReadBanner(RecordFields& fields, const json& node, const std::string& field,
                BannerPlace& banner) {
    // The order matters: the place is read only once the node is known to be an object. ReadPlace
    // returns true, so the first check alone decides.
    return fields.Object(node, field, {"distance", "side", "gap"}) &&
           ReadPlace(fields, node, field, banner.place);
}

bool ReadProp(RecordFields& fields, const json& node, const std::string& field, PropPlace& prop) {
    if (!fields.Object(node, field, {"kind", "distance", "side", "gap", "speed", "angle"})) {
        return false;
    }
    // A kind that is missing or not among these names leaves the default one, and the prop is
    // still placed.
    IfPresent(node, field, "kind", [&](const json& v, const std::string& f) {
        using namespace dressing_names;
        fields.OneOf(v, f, {kPropWindmill, kPropRotor, kPropSwingSign, kPropFlag, kPropArrows},
                     prop.kind);
    });
    // Read from the prop's own node, so "distance" stands beside "kind" in the record and not
    // inside an object of its own.
    ReadPlace(fields, node, field, prop.place);
    Numbers(fields, node, field,
            {{"speed", &prop.speed, -1000.0f, 1000.0f}, {"angle", &prop.angle, 0.0f, 180.0f}});
    return true;
}

// Changes the stones already there field by field. The listed spots and the number of scattered
// stones are separate, so a record may set one and keep the preset's other.
void ReadStones(RecordFields& fields, const json& node, const std::string& field,
                StoneSpots& stones) {
    if (!fields.Object(node, field, {"spots", "scattered", "near", "far"})) {
        return;
    }
    IfPresent(node, field, "spots", [&](const json& v, const std::string& f) {
        stones.spots = Points(fields, v, f, record_limits::kStoneSpots);
    });
    IfPresent(node, field, "scattered", [&](const json& v, const std::string& f) {
        fields.Integer(v, f, 0, 5000, stones.scattered);
    });
    Numbers(fields, node, field,
            {{"near", &stones.near, 0.0f, 500.0f}, {"far", &stones.far, 0.0f, 500.0f}});
}

// Works on the preset's trees in place: a record giving only a spacing of 30 keeps the preset's
// combination and its enabled flag. All the numbers here are whole ones, hence Integer and not the
// Numbers table.
void ReadTrees(RecordFields& fields, const json& node, const std::string& field, TreeCover& trees) {
    if (!fields.Object(node, field, {"enabled", "combination", "spacing"})) {
        return;
    }
    Flag(fields, node, field, "enabled", trees.enabled);
    IfPresent(node, field, "combination", [&](const json& v, const std::string& f) {
        fields.Integer(v, f, 0, 6, trees.combination);
    });
    IfPresent(node, field, "spacing", [&](const json& v, const std::string& f) {
        fields.Integer(v, f, 5, 200, trees.spacing);
    });
}

// The look of the ground is merged key by key. Setting "grass" to false does not clear the grass
// colours or distances, which stay in `terrain`.
void ReadTerrain(RecordFields& fields, const json& node, const std::string& field,
                 TerrainLook& terrain) {
    if (!fields.Object(node, field,
                       {"ground", "rock_angle", "grass", "grass_healthy", "grass_dry",
                        "grass_distance", "grass_density", "pixel_error", "base_map_distance"})) {
        return;
    }
    // The accepted names come from `dressing_names`, so a new ground has to be added to this list
    // before a record can ask for it.
    IfPresent(node, field, "ground", [&](const json& v, const std::string& f) {
        using namespace dressing_names;
        fields.OneOf(v, f, {kGroundGrass, kGroundDryGrass, kGroundDirt, kGroundSand, kGroundSnow},
                     terrain.ground);
    });
    Flag(fields, node, field, "grass", terrain.grass);
    Colors(fields, node, field,
           {{"grass_healthy", &terrain.grass_healthy}, {"grass_dry", &terrain.grass_dry}});
    Numbers(fields, node, field,
            {{"rock_angle", &terrain.rock_angle, 0.0f, 90.0f},
             {"grass_distance", &terrain.grass_distance, 0.0f, 1000.0f},
             {"grass_density", &terrain.grass_density, 0.0f, 10.0f},
             {"pixel_error", &terrain.pixel_error, 0.0f, 200.0f},
             {"base_map_distance", &terrain.base_map_distance, 0.0f, 5000.0f}});
}

}  // namespace

// Expects `dressing` to hold its starting values already. If the node is not an object it is left
// entirely as it came.
void DressingRecordReader::ReadDressing(RecordFields& fields, const json& node,
                                        DressingLayout& dressing) {
    const std::string field = "dressing";
    if (!fields.Object(node, field,
                       {"walls", "road_walls", "trigger_chains", "stones", "banners",
                        "banner_spacing", "props", "arrow_gap", "trees", "terrain", "seed"})) {
        return;
    }
    // From here to the props each key replaces a whole list. A record that wants to add one wall
    // to a preset must therefore repeat the preset's walls as well.
    List(fields, node, field, "walls", record_limits::kWalls, "walls", dressing.walls,
         [&](const json& n, const std::string& f, WallRing& w) {
             return ReadWall(fields, n, f, w);
         });
    List(fields, node, field, "road_walls", record_limits::kRoadWalls, "road walls",
         dressing.road_walls, [&](const json& n, const std::string& f, RoadWall& w) {
             return ReadRoadWall(fields, n, f, w);
         });
    List(fields, node, field, "trigger_chains", record_limits::kTriggerChains, "chains",
         dressing.trigger_chains, [&](const json& n, const std::string& f, TriggerChain& c) {
             return ReadTriggerChain(fields, n, f, c);
         });
    List(fields, node, field, "banners", record_limits::kBanners, "banners", dressing.banners,
         [&](const json& n, const std::string& f, BannerPlace& b) {
             return ReadBanner(fields, n, f, b);
         });
    List(fields, node, field, "props", record_limits::kProps, "props", dressing.props,
         [&](const json& n, const std::string& f, PropPlace& p) {
             return ReadProp(fields, n, f, p);
         });
    // The three objects that follow are merged instead: only the keys they name change.
    IfPresent(node, field, "stones", [&](const json& v, const std::string& f) {
        ReadStones(fields, v, f, dressing.stones);
    });
    IfPresent(node, field, "trees", [&](const json& v, const std::string& f) {
        ReadTrees(fields, v, f, dressing.trees);
    });
    IfPresent(node, field, "terrain", [&](const json& v, const std::string& f) {
        ReadTerrain(fields, v, f, dressing.terrain);
    });
    Numbers(fields, node, field,
            {{"banner_spacing", &dressing.banner_spacing, 0.0f, kFar},
             {"arrow_gap", &dressing.arrow_gap, 0.0f, kFar}});
    IfPresent(node, field, "seed", [&](const json& v, const std::string& f) {
        // Kept signed until the range check has passed, so a negative seed is refused and not
        // turned into a huge unsigned one. A refused seed leaves the earlier one in place.
        int seed = 0;
        if (fields.Integer(v, f, 0, 1000000, seed)) {
            dressing.seed = static_cast<unsigned>(seed);
        }
    });
}

// Separate from ReadDressing because "environment" is a section beside "dressing" in the record.
// The two touch different values, so they may run in either order as long as the preset came
// first.
void DressingRecordReader::ReadEnvironment(RecordFields& fields, const json& node,
                                           Environment& environment) {
    const std::string field = "environment";
    if (!fields.Object(node, field,
                       {"ambient", "fog", "no_fog", "sun_intensity", "sun_color", "sun_elevation",
                        "sun_heading", "sky_top", "sky_horizon", "backdrops"})) {
        return;
    }
    Colors(fields, node, field,
           {{"ambient", &environment.ambient},
            {"fog", &environment.fog},
            {"sun_color", &environment.sun_color},
            {"sky_top", &environment.sky_top},
            {"sky_horizon", &environment.sky_horizon}});
    // Not linked to the fog colour: if the preset has `no_fog` set, a record that gives a "fog"
    // colour must also set "no_fog" to false to change it.
    Flag(fields, node, field, "no_fog", environment.no_fog);
    Flag(fields, node, field, "backdrops", environment.backdrops);
    // The heading may be given either way round, so -90 and 270 are both accepted. An elevation
    // below 0 passes as well.
    Numbers(fields, node, field,
            {{"sun_intensity", &environment.sun_intensity, 0.0f, 10.0f},
             {"sun_elevation", &environment.sun_elevation, -90.0f, 90.0f},
             {"sun_heading", &environment.sun_heading, -360.0f, 360.0f}});
}

}  // namespace content
