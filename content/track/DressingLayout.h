#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace content {

// Names the dressing part of a track's record accepts for its look choices.
namespace dressing_names {
// Ground beside the road (`TerrainLook::ground`).
inline constexpr const char* kGroundGrass = "hierba";
inline constexpr const char* kGroundDryGrass = "hierba_seca";
inline constexpr const char* kGroundDirt = "tierra";
inline constexpr const char* kGroundSand = "arena";
inline constexpr const char* kGroundSnow = "nieve";
// Moving decoration (`PropPlace::kind`).
inline constexpr const char* kPropWindmill = "molino";
inline constexpr const char* kPropRotor = "rotor";
inline constexpr const char* kPropSwingSign = "cartel_giratorio";
inline constexpr const char* kPropFlag = "bandera";
// A sign of chevrons that scroll towards a ramp or a sharp bend.
inline constexpr const char* kPropArrows = "flechas";
}  // namespace dressing_names

// A closed ring of barrier walls through `points`, the last joined back to the first, with a
// row of signs on every segment of 30 m or more. Points: x and z in world metres, y metres
// above the ground there.
struct WallRing {
    std::vector<engine::Vec3> points;
    // Walls face the other way, so their signs hang on the other side of the line.
    bool exterior = false;
    float height = 1.1f;
};

// A barrier beside the road from `from` to `to` metres along it, `gap` metres beyond the edge
// on the right (`side` +1), the left (-1) or, with `side` 0, the outside of a closed road (the
// right of an open one), a point every `spacing` metres. `to` at or below
// `from` means the whole road; negative distances count back from the road's end. Its signs
// face the road.
struct RoadWall {
    float from = 0.0f;
    float to = 0.0f;
    float side = 1.0f;
    float gap = 3.0f;
    float spacing = 40.0f;
    float height = 1.1f;
};

// An open chain of tall invisible volumes through `points` (as for a wall ring); a car that
// enters one is put back on the road.
struct TriggerChain {
    std::vector<engine::Vec3> points;
    float height = 10.0f;
    float width = 5.0f;
};

// Where stones may lie: the listed spots (x and z in world metres) and `scattered` more spots
// drawn beside the road, `near` to `far` metres beyond its edges, from the record's own seed.
// A spot on the road or on steep ground gets no stone.
struct StoneSpots {
    std::vector<engine::Vec3> spots;
    int scattered = 80;
    float near = 6.0f;
    float far = 45.0f;
};

// A place beside the road: `distance` metres along it (negative: back from the end; beyond the
// length of a closed road: round again), `gap` metres beyond the edge on the right (`side` +1)
// or left (-1).
struct RoadsidePlace {
    float distance = 0.0f;
    float side = 1.0f;
    float gap = 2.0f;
};

// A pair of banners standing on the ground, each with a random heading and look.
struct BannerPlace {
    RoadsidePlace place;
};

// Moving decoration: a windmill or rotor that turns (`speed` degrees per second), or a sign or
// flag that swings to and fro (`speed` radians per second, `angle` degrees either way).
struct PropPlace {
    std::string kind = dressing_names::kPropWindmill;
    RoadsidePlace place;
    float speed = 45.0f;
    float angle = 20.0f;
};

// Which trees grow and how densely. The rally or circuit of the scene's name chooses its own
// mix of species; `combination` (0 to 6) is the mix of a scene whose name has none.
struct TreeCover {
    bool enabled = true;
    int combination = 0;
    // Metres between the candidate spots of the grid.
    int spacing = 30;
};

// How the ground beside the road looks: its texture (one of the ground names above), rock on
// slopes steeper than `rock_angle` degrees, grass where the ground bears it, drawn up to
// `grass_distance` metres.
struct TerrainLook {
    std::string ground = dressing_names::kGroundGrass;
    float rock_angle = 35.0f;
    bool grass = true;
    engine::Color grass_healthy{0.42f, 0.58f, 0.22f, 1.0f};
    engine::Color grass_dry{0.68f, 0.64f, 0.34f, 1.0f};
    float grass_distance = 70.0f;
    float grass_density = 1.0f;
    float pixel_error = 5.0f;
    float base_map_distance = 400.0f;
};

// Light and air of a clear day in the rally's country.
struct Environment {
    engine::Color ambient{0.42f, 0.44f, 0.48f, 1.0f};
    engine::Color fog{0.72f, 0.78f, 0.86f, 1.0f};
    bool no_fog = false;
    float sun_intensity = 1.0f;
    engine::Color sun_color{1.0f, 0.96f, 0.88f, 1.0f};
    // The sun's height above the horizon and the compass heading it shines towards, degrees.
    float sun_elevation = 50.0f;
    float sun_heading = 30.0f;
    engine::Color sky_top{0.25f, 0.45f, 0.8f, 1.0f};
    engine::Color sky_horizon{0.72f, 0.8f, 0.9f, 1.0f};
    // The rings of mountains and trees on the horizon.
    bool backdrops = true;
    // How much of the sky the clouds cover, 0 to 1.
    float clouds = 0.35f;
    // A wet day: the tyres throw up mud and water instead of dust.
    bool wet = false;
};

// The dressing and environment part of a track's record: everything beside the road that the
// scene builds when it begins. Every field has a sensible default, so a record need only give
// what differs from its country's preset.
struct DressingLayout {
    std::vector<WallRing> walls;
    std::vector<RoadWall> road_walls;
    std::vector<TriggerChain> trigger_chains;
    StoneSpots stones;
    std::vector<BannerPlace> banners;
    // A banner pair every this many metres along the road, sides alternating; 0 for none.
    float banner_spacing = 250.0f;
    std::vector<PropPlace> props;
    // Chevron signs stand this far beyond the road's edge on the outside of the sharpest bends.
    float arrow_gap = 3.0f;
    TreeCover trees;
    TerrainLook terrain;
    Environment environment;
    // Seeds the record's own scattering (stones, banners): the same record dresses the same.
    unsigned seed = 1;
};

// The country part of a scene's name ("GRAN_BRETANA" of "RALLY_0_ETAPA_1_GRAN_BRETANA",
// "RALLYCROSS" of a circuit), or empty for any other name.
std::string CountryOfScene(std::string_view scene_name);
// The dressing that suits a country (as CountryOfScene names it); the defaults for any other.
DressingLayout DressingPreset(std::string_view country);
// DressingPreset(CountryOfScene(scene_name)).
DressingLayout DressingForScene(std::string_view scene_name);

}  // namespace content
