#include "content/track/DressingLayout.h"

#include <algorithm>
#include <string>

namespace content {
namespace {

constexpr std::string_view kRallyPrefix = "RALLY_";
constexpr std::string_view kStageMark = "_ETAPA_";
constexpr std::string_view kCircuitPrefix = "CIRCUITO_RALLYCROSS_";
// Beyond the ground that cars running wide cover on a circuit (its checkpoints reach 15 m),
// with room for a car that overshoots.
constexpr float kCircuitPropGap = 18.0f;

using engine::Color;

// A cold northern light: low bluish sun, pale sky, blue-grey haze.
void ColdLight(Environment& e) {
    e.ambient = {0.46f, 0.5f, 0.58f, 1.0f};
    e.fog = {0.78f, 0.84f, 0.92f, 1.0f};
    e.sun_color = {0.9f, 0.94f, 1.0f, 1.0f};
    e.sun_intensity = 0.9f;
    e.sun_elevation = 22.0f;
    e.sky_top = {0.36f, 0.52f, 0.78f, 1.0f};
    e.sky_horizon = {0.82f, 0.88f, 0.95f, 1.0f};
    e.clouds = 0.5f;
}

// A dry light: high hot sun, warm ambient, dusty haze.
void DryLight(Environment& e) {
    e.ambient = {0.5f, 0.45f, 0.38f, 1.0f};
    e.fog = {0.86f, 0.8f, 0.68f, 1.0f};
    e.sun_color = {1.0f, 0.93f, 0.78f, 1.0f};
    e.sun_intensity = 1.15f;
    e.sun_elevation = 62.0f;
    e.sky_top = {0.3f, 0.5f, 0.82f, 1.0f};
    e.sky_horizon = {0.9f, 0.86f, 0.76f, 1.0f};
    e.clouds = 0.12f;
}

// A soft, damp light with a grey-green haze.
void DampLight(Environment& e) {
    e.ambient = {0.44f, 0.47f, 0.5f, 1.0f};
    e.fog = {0.7f, 0.75f, 0.78f, 1.0f};
    e.sun_intensity = 0.85f;
    e.sun_elevation = 38.0f;
    e.sky_top = {0.36f, 0.5f, 0.72f, 1.0f};
    e.sky_horizon = {0.76f, 0.8f, 0.84f, 1.0f};
    e.clouds = 0.7f;
    e.wet = true;
}

// A warm southern light: bright sun, blue sky, light haze.
void WarmLight(Environment& e) {
    e.ambient = {0.46f, 0.45f, 0.42f, 1.0f};
    e.fog = {0.8f, 0.82f, 0.84f, 1.0f};
    e.sun_color = {1.0f, 0.95f, 0.84f, 1.0f};
    e.sun_intensity = 1.05f;
    e.sun_elevation = 55.0f;
    e.sky_top = {0.2f, 0.42f, 0.82f, 1.0f};
    e.sky_horizon = {0.76f, 0.84f, 0.92f, 1.0f};
    e.clouds = 0.3f;
}

void DryGround(TerrainLook& t, const char* ground) {
    t.ground = ground;
    t.grass_healthy = {0.62f, 0.58f, 0.3f, 1.0f};
    t.grass_dry = {0.78f, 0.68f, 0.4f, 1.0f};
}

}  // namespace

std::string CountryOfScene(std::string_view scene_name) {
    if (scene_name.starts_with(kCircuitPrefix)) {
        return "RALLYCROSS";
    }
    if (!scene_name.starts_with(kRallyPrefix)) {
        return {};
    }
    const size_t stage = scene_name.find(kStageMark);
    if (stage == std::string_view::npos) {
        return {};
    }
    // "_ETAPA_" is followed by the stage number, then "_" and the country.
    const size_t country = scene_name.find('_', stage + kStageMark.size());
    return country == std::string_view::npos ? std::string{}
                                             : std::string(scene_name.substr(country + 1));
}

DressingLayout DressingPreset(std::string_view country) {
    DressingLayout d;
    TerrainLook& t = d.terrain;
    Environment& e = d.environment;
    if (country == "GRAN_BRETANA" || country == "NUEVA_ZELANDA") {
        DampLight(e);
        t.grass_healthy = {0.34f, 0.54f, 0.2f, 1.0f};
    } else if (country == "FINLANDIA") {
        ColdLight(e);
        t.grass_healthy = {0.36f, 0.5f, 0.24f, 1.0f};
        d.stones.scattered = 140;
    } else if (country == "SUECIA") {
        ColdLight(e);
        t.ground = dressing_names::kGroundSnow;
        t.grass = false;
        t.rock_angle = 40.0f;
    } else if (country == "MEXICO" || country == "MARRUECOS") {
        DryLight(e);
        DryGround(t, dressing_names::kGroundSand);
        t.grass = false;
        d.stones.scattered = 160;
    } else if (country == "KENYA") {
        DryLight(e);
        DryGround(t, dressing_names::kGroundDryGrass);
        d.stones.scattered = 120;
    } else if (country == "AUSTRALIA") {
        DryLight(e);
        DryGround(t, dressing_names::kGroundDirt);
        t.grass = false;
        d.stones.scattered = 120;
    } else if (country == "CORCEGA" || country == "SPAIN" || country == "PORTUGAL" ||
               country == "ARGENTINA") {
        WarmLight(e);
        DryGround(t, dressing_names::kGroundDryGrass);
        t.rock_angle = 30.0f;
    } else if (country == "RALLYCROSS") {
        WarmLight(e);
        d.banner_spacing = 120.0f;
    }
    if (!country.empty()) {
        // Something that moves near the start and the finish: a flag and a turning sign by the
        // road, a wind turbine further off, a swinging sign before the finish.
        d.props = {{dressing_names::kPropFlag, {30.0f, -1.0f, 5.0f}, 1.3f, 25.0f},
                   {dressing_names::kPropRotor, {60.0f, 1.0f, 7.0f}, 40.0f, 0.0f},
                   {dressing_names::kPropWindmill, {140.0f, -1.0f, 28.0f}, 70.0f, 0.0f},
                   {dressing_names::kPropSwingSign, {-110.0f, 1.0f, 6.0f}, 0.9f, 30.0f}};
    }
    if (country == "RALLYCROSS") {
        // A circuit has no barriers, so cars run wide over the ground beside it: its props and
        // chevrons stand clear of that run-off.
        for (PropPlace& prop : d.props) {
            prop.place.gap = std::max(prop.place.gap, kCircuitPropGap);
        }
        d.arrow_gap = kCircuitPropGap;
    }
    // Circuits get no barriers of their own: a computer car knocked far off the road must find
    // its way back, and a wall even 60 m out catches some of them.
    if (country != "RALLYCROSS" && !country.empty()) {
        // Barriers for the crowd beside the start and the finish.
        d.road_walls = {{0.0f, 90.0f, 1.0f, 10.0f, 45.0f, 1.1f},
                        {0.0f, 90.0f, -1.0f, 10.0f, 45.0f, 1.1f},
                        {-230.0f, -70.0f, 1.0f, 10.0f, 40.0f, 1.1f},
                        {-230.0f, -70.0f, -1.0f, 10.0f, 40.0f, 1.1f}};
    }
    return d;
}

DressingLayout DressingForScene(std::string_view scene_name) {
    return DressingPreset(CountryOfScene(scene_name));
}

}  // namespace content
