#include "content/dressing/TrackDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/dressing/DressingAssets.h"
#include "content/dressing/DressingTextures.h"
#include "content/dressing/MeshParts.h"
#include "content/dressing/TreeModels.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackNames.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "game/hud/IndicadoresRampa.h"
#include "game/names/Nombres.h"
#include "game/track/ClimaEtapa.h"
#include "game/track/ConfiguracionEntorno.h"
#include "game/track/ConfiguracionRenderSetting.h"
#include "game/track/ConfiguracionTerrain.h"
#include "game/track/CreadorMuros.h"
#include "game/track/CreadorMurosTriggers.h"
#include "game/track/GestionadorArbolesCircuitos.h"
#include "game/track/GestionadorPiedrasCircuitos.h"
#include "game/track/GiroPeriodico.h"
#include "game/track/GrassManager.h"
#include "game/track/ModificadorTexturasTerrainAngulo.h"
#include "game/track/RotorPivot.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

// The road's samples by ground cell as wide as `reach`, so that asking whether one lies within
// `reach` of a point looks at the nine cells around it, not the whole road: a wall along a long
// road then costs a step a point.
class SamplesNear {
  public:
    SamplesNear(const std::vector<RoadSpline::Sample>& samples, float reach)
        : reach_(reach), cell_(std::max(reach, 1.0f)) {
        for (const RoadSpline::Sample& s : samples) {
            cells_[Key(Cell(s.position.x), Cell(s.position.z))].push_back(s.position);
        }
    }

    // Whether a sample lies nearer than `reach` across the ground.
    bool AnyWithin(const Vec3& p) const {
        const int cx = Cell(p.x);
        const int cz = Cell(p.z);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto it = cells_.find(Key(cx + dx, cz + dz));
                if (it == cells_.end()) {
                    continue;
                }
                for (const Vec3& s : it->second) {
                    if (std::hypot(s.x - p.x, s.z - p.z) < reach_) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

  private:
    int Cell(float metres) const { return static_cast<int>(std::floor(metres / cell_)); }
    static std::int64_t Key(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }

    float reach_;
    float cell_;
    std::unordered_map<std::int64_t, std::vector<Vec3>> cells_;
};

constexpr float kMountainRadius = 1400.0f;
constexpr float kMountainHeight = 330.0f;
constexpr float kMountainSink = 40.0f;
constexpr float kTreeLineRadius = 860.0f;
constexpr float kTreeLineHeight = 28.0f;
constexpr float kExtendedGroundSize = 6000.0f;
// The return line of a road wall lies this much further out.
constexpr float kWallReturn = 0.5f;
constexpr float kBendSeparation = 150.0f;

// Horizontal distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length = dx * dx + dz * dz;
    const float t = length > 0.0f
                        ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length, 0.0f, 1.0f)
                        : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

float GroundAt(const TrackBuilder& track, float x, float z) {
    return track.Terrain()->SampleHeight(x, z);
}

Vec3 OnGround(const TrackBuilder& track, const Vec3& p) {
    return {p.x, GroundAt(track, p.x, p.z) + p.y, p.z};
}

float InsideTerrain(float v) {
    return std::clamp(v, TrackDressing::kEdgeMargin,
                      TrackBuilder::kTerrainSize - TrackDressing::kEdgeMargin);
}

// A road distance of a record: beyond the length it wraps on a closed road and stops at the
// end of an open one; negative distances count back from the end.
float RoadDistance(const TrackBuilder& track, float distance) {
    const float length = track.Length();
    if (!std::isfinite(distance)) {
        return 0.0f;
    }
    if (track.Spline()->Closed()) {
        const float wrapped = std::fmod(distance, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(distance < 0.0f ? length + distance : distance, 0.0f, length);
}

// The point `gap` metres beyond the road's edge on `side`, on the ground.
Vec3 Roadside(const TrackBuilder& track, const RoadsidePlace& place, float* heading = nullptr) {
    const float side = place.side < 0.0f ? -1.0f : 1.0f;
    const RoadPose pose = track.PoseAt(RoadDistance(track, place.distance),
                                       side * (0.5f * track.Width() + place.gap));
    if (heading != nullptr) {
        *heading = pose.heading;
    }
    const Vec3 p{InsideTerrain(pose.position.x), 0.0f, InsideTerrain(pose.position.z)};
    return OnGround(track, p);
}

std::shared_ptr<engine::Material> SurfaceMaterial(const std::string& tag) {
    static const auto make = [](std::shared_ptr<const engine::Texture> texture) {
        auto m = std::make_shared<engine::Material>();
        m->SetTexture(std::move(texture));
        return m;
    };
    static const auto asphalt = make(DressingTextures::Asphalt());
    static const auto gravel = make(DressingTextures::Gravel());
    static const auto snow = make(DressingTextures::SnowRoad());
    if (tag == rally::nombres::kAsfalto) {
        return asphalt;
    }
    return tag == rally::nombres::kNieve ? snow : gravel;
}

void DressRoad(engine::Scene& scene) {
    SceneObject* road = scene.Find(track_names::kRoad);
    if (road == nullptr) {
        return;
    }
    for (SceneObject* piece : road->Children()) {
        if (auto* renderer = piece->GetComponent<engine::MeshRenderer>()) {
            renderer->SetMaterial(SurfaceMaterial(piece->Tag()));
        }
    }
}

std::shared_ptr<const engine::Texture> GroundTexture(const std::string& ground) {
    if (ground == dressing_names::kGroundSnow) {
        return DressingTextures::Snow();
    }
    if (ground == dressing_names::kGroundDryGrass) {
        return DressingTextures::DryGrass();
    }
    if (ground == dressing_names::kGroundDirt) {
        return DressingTextures::Dirt();
    }
    if (ground == dressing_names::kGroundSand) {
        return DressingTextures::Sand();
    }
    if (ground != dressing_names::kGroundGrass) {
        engine::Log::Warning("track dressing: unknown ground \"" + ground + "\" is grass");
    }
    return DressingTextures::Grass();
}

void DressTerrain(engine::Scene& scene, const TerrainLook& look) {
    SceneObject* object = scene.Find(rally::nombres::kTerreno);
    auto* renderer = object ? object->GetComponent<engine::TerrainRenderer>() : nullptr;
    if (renderer == nullptr) {
        return;
    }
    const bool snow = look.ground == dressing_names::kGroundSnow;
    renderer->SetLayer(0, {GroundTexture(look.ground), {1, 1, 1, 1}, 9.0f});
    renderer->SetLayer(1, {DressingTextures::Rock(), {1, 1, 1, 1}, 14.0f});
    renderer->SetLayer(
        2, {snow ? DressingTextures::SnowRoad() : DressingTextures::Gravel(), {1, 1, 1, 1}, 7.0f});
    engine::TerrainRenderer::GrassLayer tufts;
    tufts.healthy = look.grass_healthy;
    tufts.dry = look.grass_dry;
    tufts.min_width = 0.9f;
    tufts.max_width = 1.6f;
    tufts.min_height = 0.45f;
    tufts.max_height = 0.85f;
    renderer->SetGrassLayer(0, tufts);
    tufts.min_height = 0.7f;
    tufts.max_height = 1.2f;
    renderer->SetGrassLayer(1, tufts);

    SceneObject& scripts = scene.CreateObject("ModificadoresTerrain");
    auto& paint = scripts.AddScript<rally::ModificadorTexturasTerrainAngulo>();
    paint.t = renderer;
    paint.angulo_pintar_roca = look.rock_angle;
    if (look.grass) {
        scripts.AddScript<rally::GrassManager>().indices_layer_texturas_terrain_con_details = {
            rally::ModificadorTexturasTerrainAngulo::kCapaSuelo};
    }
    auto& settings = scripts.AddScript<rally::ConfiguracionTerrain>();
    settings.pixel_error = look.pixel_error;
    settings.distancia_detalles = look.grass_distance;
    settings.densidad_detalles = look.grass_density;
    settings.base_map_distance = look.base_map_distance;
}

void AddLight(engine::Scene& scene, const Environment& e) {
    SceneObject& sun = scene.CreateObject(rally::ConfiguracionRenderSetting::kLuz);
    // Pitched down by the sun's elevation, facing the heading it shines towards.
    sun.SetLocalEulerAngles({e.sun_elevation, e.sun_heading, 0.0f});
    sun.AddComponent<engine::Light>().SetColor(e.sun_color);
    auto& settings = sun.AddScript<rally::ConfiguracionRenderSetting>();
    settings.iluminacion_color_despejado = e.ambient;
    settings.color_niebla_despejado = e.fog;
    settings.intensidad_luz_despejado = e.sun_intensity;
    settings.desactivar_niebla = e.no_fog;
    settings.skybox_soleado.top = e.sky_top;
    settings.skybox_soleado.horizon = e.sky_horizon;
    settings.skybox_soleado.ground = e.fog;
    settings.skybox_soleado.clouds = e.clouds;
    scene.CreateObject(rally::ClimaEtapa::kNombreObjeto).AddScript<rally::ClimaEtapa>().mojado =
        e.wet;
}

SceneObject& Backdrop(engine::Scene& scene, const char* name, engine::Mesh mesh,
                      std::shared_ptr<engine::Material> material, float raise) {
    SceneObject& root = scene.CreateObject(name);
    root.SetLayer(DressingAssets::kSceneryLayer);
    SceneObject& shape = scene.CreateObject(std::string(name) + "_Malla", &root);
    shape.SetLayer(DressingAssets::kSceneryLayer);
    shape.SetLocalPosition({0.0f, raise, 0.0f});
    shape.AddComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(mesh)),
                                             std::move(material));
    return root;
}

std::shared_ptr<engine::Material> BackdropMaterial(std::shared_ptr<const engine::Texture> texture,
                                                   bool lit) {
    auto material = std::make_shared<engine::Material>();
    material->SetTexture(std::move(texture));
    material->SetBlend(engine::BlendMode::Cutout);
    material->SetLit(lit);
    material->SetDoubleSided(true);
    return material;
}

void AddBackdrops(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    SceneObject& entorno = scene.CreateObject("ConfiguracionEntorno");
    auto& script = entorno.AddScript<rally::ConfiguracionEntorno>();
    for (int k = 0; k < DressingTextures::kMountainCount; ++k) {
        script.array_texturas_montañas.push_back(DressingTextures::Mountains(k));
    }
    for (int k = 0; k < DressingTextures::kExtendedGroundCount; ++k) {
        script.array_texturas_base_extendida.push_back(DressingTextures::ExtendedGround(k));
    }
    if (!layout.environment.backdrops) {
        return;
    }
    const float ground = track.Terrain()->MinHeight() - 0.6f;
    // The mountains' pictures carry their own haze: the fog at their distance would hide them.
    // Lit by the sun like the hills in front of them.
    script.material_fondo_montañas = BackdropMaterial(DressingTextures::Mountains(0), true);
    script.material_fondo_montañas->SetFogged(false);
    script.fondo_montanas =
        &Backdrop(scene, "FondoMontanas", mesh_parts::Band(kMountainRadius, kMountainHeight, 64, 3),
                  script.material_fondo_montañas, ground - kMountainSink);
    script.fondo_arboles =
        &Backdrop(scene, "FondoArboles", mesh_parts::Band(kTreeLineRadius, kTreeLineHeight, 96, 14),
                  BackdropMaterial(DressingTextures::TreeLine(), true), ground);
    auto base = std::make_shared<engine::Material>();
    base->SetTexture(DressingTextures::ExtendedGround(0));
    base->SetTextureTiling(engine::Vec2(kExtendedGroundSize / 12.0f));
    script.material_base_extendida = base;
    // The ground beyond the terrain lies under it everywhere, so it never shows through.
    SceneObject& plane = Backdrop(
        scene, "BaseExtendida",
        engine::MeshBuilder::Plane(kExtendedGroundSize, kExtendedGroundSize, 8), base, ground);
    plane.SetPosition({0.5f * TrackBuilder::kTerrainSize, 0.0f, 0.5f * TrackBuilder::kTerrainSize});
    plane.SetLayer(0);
    plane.Child(0)->SetLayer(0);
}

void AddTrees(engine::Scene& scene, const TreeCover& trees) {
    scene.CreateObject(rally::GestionadorArbolesCircuitos::kContenedorArboles);
    if (!trees.enabled) {
        return;
    }
    auto& script =
        scene.CreateObject("GestionadorArboles").AddScript<rally::GestionadorArbolesCircuitos>();
    for (int k = 0; k < TreeModels::kSpecies; ++k) {
        script.array_prefabs_arboles.push_back(DressingAssets::Tree(k).get());
    }
    script.combinacion =
        std::clamp(trees.combination, 0, rally::GestionadorArbolesCircuitos::kCombinaciones - 1);
    script.separacion_arboles = std::clamp(trees.spacing, 5, 200);
}

void AddStones(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    scene.CreateObject(rally::GestionadorPiedrasCircuitos::kContenedorPiedras);
    SceneObject& spots = scene.CreateObject("PuntosPiedras");
    int n = 0;
    for (const Vec3& p : TrackDressing::StoneSpotsOf(track, layout)) {
        SceneObject& spot = scene.CreateObject("PuntoPiedra_" + std::to_string(n++), &spots);
        spot.SetTag(rally::GestionadorPiedrasCircuitos::kTagPuntoPiedra);
        spot.SetPosition(OnGround(track, p));
    }
    auto& script =
        scene.CreateObject("GestionadorPiedras").AddScript<rally::GestionadorPiedrasCircuitos>();
    for (int k = 0; k < DressingAssets::kStoneKinds; ++k) {
        script.array_prefabs_piedras.push_back(DressingAssets::Stone(k).get());
    }
}

template <class Builder>
void AddPointContainer(engine::Scene& scene, const TrackBuilder& track, const std::string& name,
                       const std::vector<Vec3>& points, Builder configure) {
    if (points.size() < 2) {
        engine::Log::Warning("track dressing: \"" + name +
                             "\" needs at least two points; it is left out");
        return;
    }
    SceneObject& container = scene.CreateObject(name);
    for (size_t k = 0; k < points.size(); ++k) {
        SceneObject& point = scene.CreateObject(name + "_Punto_" + std::to_string(k), &container);
        const Vec3 p{InsideTerrain(points[k].x), points[k].y, InsideTerrain(points[k].z)};
        point.SetPosition(OnGround(track, p));
    }
    configure(container);
}

void AddWalls(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    int n = 0;
    const auto ring = [&](const std::vector<Vec3>& points, bool exterior, float height) {
        AddPointContainer(scene, track, "Muros_" + std::to_string(n++), points,
                          [&](SceneObject& container) {
                              auto& script = container.AddScript<rally::CreadorMuros>();
                              script.muro_exterior = exterior;
                              script.altura_muro = height;
                          });
    };
    for (const WallRing& wall : layout.walls) {
        ring(wall.points, wall.exterior, wall.height);
    }
    // Walking the road forward, a wall on the right has the road on its left: reversed, its
    // signs face the road.
    for (const RoadWall& wall : layout.road_walls) {
        for (const auto& points : TrackDressing::RoadWallRings(track, wall)) {
            ring(points, TrackDressing::WallSide(track, wall) > 0.0f, wall.height);
        }
    }
    int t = 0;
    for (const TriggerChain& chain : layout.trigger_chains) {
        AddPointContainer(scene, track, "MurosTriggers_" + std::to_string(t++), chain.points,
                          [&](SceneObject& container) {
                              auto& script = container.AddScript<rally::CreadorMurosTriggers>();
                              script.altura_muro_trigger = chain.height;
                              script.anchura_muro_trigger = chain.width;
                          });
    }
}

// Turned to face across the road, towards it.
engine::Quat FacingRoad(float heading, float side) {
    return engine::math::Euler(0.0f, heading + (side > 0.0f ? -90.0f : 90.0f), 0.0f);
}

void AddBanners(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    std::vector<BannerPlace> places = layout.banners;
    if (layout.banner_spacing > 0.0f && std::isfinite(layout.banner_spacing)) {
        const float spacing = std::max(30.0f, layout.banner_spacing);
        float side = 1.0f;
        for (float d = 0.5f * spacing; d < track.Length(); d += spacing, side = -side) {
            places.push_back({{d, side, 2.5f}});
        }
    }
    const auto tmpl = DressingAssets::BannerPair();
    for (const BannerPlace& banner : places) {
        float heading = 0.0f;
        const Vec3 at = Roadside(track, banner.place, &heading);
        scene.Instantiate(*tmpl, at, FacingRoad(heading, banner.place.side));
    }
}

void PlaceProp(engine::Scene& scene, const TrackBuilder& track, const PropPlace& prop) {
    const auto tmpl = DressingAssets::Prop(prop.kind);
    if (!tmpl) {
        engine::Log::Warning("track dressing: unknown decoration \"" + prop.kind +
                             "\" is left out");
        return;
    }
    float heading = 0.0f;
    const Vec3 at = Roadside(track, prop.place, &heading);
    SceneObject& object = scene.Instantiate(*tmpl, at, FacingRoad(heading, prop.place.side));
    if (auto* rotor = object.GetComponentInChildren<rally::RotorPivot>(true)) {
        rotor->velocidad_rotacion = prop.speed;
    }
    if (auto* swing = object.GetComponentInChildren<rally::GiroPeriodico>(true)) {
        swing->velocidad_rotacion = prop.speed;
        swing->angulo_maximo = prop.angle;
    }
}

void AddProps(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    for (const PropPlace& prop : layout.props) {
        PlaceProp(scene, track, prop);
    }
    // Chevrons on the outside of the sharpest bends, facing the cars that come.
    for (const float d : TrackDressing::SharpestBends(track, TrackDressing::kArrowSigns)) {
        const RoadSpline::Sample before = track.Spline()->At(RoadDistance(track, d - 4.0f));
        const RoadSpline::Sample after = track.Spline()->At(RoadDistance(track, d + 4.0f));
        const float turn = before.right.x * after.forward.x + before.right.z * after.forward.z;
        PropPlace arrows;
        arrows.kind = dressing_names::kPropArrows;
        // Turning right puts the outside on the left.
        arrows.place = {d, turn > 0.0f ? -1.0f : 1.0f, layout.arrow_gap};
        const auto tmpl = DressingAssets::Prop(arrows.kind);
        float heading = 0.0f;
        const Vec3 at = Roadside(track, arrows.place, &heading);
        scene.Instantiate(*tmpl, at, engine::math::Euler(0.0f, heading + 180.0f, 0.0f));
    }
}

// +1 when the road's right side faces away from the middle of the road's samples: the outside
// of a closed road.
float OutsideSide(const TrackBuilder& track) {
    const auto& samples = track.Spline()->Samples();
    Vec3 centre{0.0f};
    for (const RoadSpline::Sample& s : samples) {
        centre += s.position;
    }
    centre /= static_cast<float>(std::max<size_t>(1, samples.size()));
    float outward = 0.0f;
    for (const RoadSpline::Sample& s : samples) {
        outward += s.right.x * (s.position.x - centre.x) + s.right.z * (s.position.z - centre.z);
    }
    return outward >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

float TrackDressing::WallSide(const TrackBuilder& track, const RoadWall& wall) {
    if (wall.side == 0.0f) {
        return track.Spline()->Closed() ? OutsideSide(track) : 1.0f;
    }
    return wall.side < 0.0f ? -1.0f : 1.0f;
}

std::vector<std::vector<Vec3>> TrackDressing::RoadWallRings(const TrackBuilder& track,
                                                            const RoadWall& wall) {
    const float side = WallSide(track, wall);
    const float spacing =
        std::clamp(std::isfinite(wall.spacing) ? wall.spacing : 40.0f, 5.0f, 500.0f);
    const bool whole = !(wall.to > wall.from);
    const float from = whole ? 0.0f : RoadDistance(track, wall.from);
    const float to = whole ? track.Length() : RoadDistance(track, wall.to);
    const bool closed = whole && track.Spline()->Closed();
    const float line = 0.5f * track.Width() + std::max(0.0f, wall.gap);
    std::vector<float> distances;
    for (float d = from; d < to - 0.5f * spacing; d += spacing) {
        distances.push_back(d);
    }
    if (!closed) {
        distances.push_back(to);
    }
    const auto at = [&](float d, float lateral) {
        const Vec3 p = track.PoseAt(d, side * lateral).position;
        return Vec3(InsideTerrain(p.x), 0.0f, InsideTerrain(p.z));
    };
    // A point is clear when no stretch of the road (another pass of it, the inside of a tight
    // bend) comes nearer than the wall's own line; so is the way to the next point.
    const SamplesNear road(track.Spline()->Samples(), line - 1.0f);
    const auto clear = [&](const Vec3& p) { return !road.AnyWithin(p); };
    std::vector<bool> ok(distances.size());
    for (size_t k = 0; k < distances.size(); ++k) {
        const size_t next = (k + 1) % distances.size();
        const float towards = next > k ? distances[next] : distances[k] + spacing;
        ok[k] = clear(at(distances[k], line)) &&
                clear(at(RoadDistance(track, 0.5f * (distances[k] + towards)), line));
    }
    if (closed && std::all_of(ok.begin(), ok.end(), [](bool b) { return b; })) {
        std::vector<Vec3> ring;
        for (const float d : distances) {
            ring.push_back(at(d, line));
        }
        return {ring};
    }
    // Each clear run becomes a thin ring: along the line, then back half a metre further out.
    std::vector<std::vector<Vec3>> rings;
    for (size_t k = 0; k < distances.size();) {
        size_t end = k;
        while (end < distances.size() && ok[end]) {
            ++end;
        }
        // The run's last point may be the first unclear one: the way to it was checked.
        const size_t last = std::min(end, distances.size() - 1);
        if (end > k && last > k) {
            std::vector<Vec3> ring;
            for (size_t i = k; i <= last; ++i) {
                ring.push_back(at(distances[i], line));
            }
            for (size_t i = last + 1; i-- > k;) {
                ring.push_back(at(distances[i], line + kWallReturn));
            }
            rings.push_back(std::move(ring));
        }
        k = end + 1;
    }
    return rings;
}

std::vector<Vec3> TrackDressing::StoneSpotsOf(const TrackBuilder& track,
                                              const DressingLayout& layout) {
    const StoneSpots& stones = layout.stones;
    std::vector<Vec3> spots;
    for (const Vec3& p : stones.spots) {
        spots.push_back({p.x, 0.0f, p.z});
    }
    // A scattered stone keeps clear of every wall.
    std::vector<std::vector<Vec3>> walls;
    for (const WallRing& wall : layout.walls) {
        walls.push_back(wall.points);
    }
    for (const RoadWall& wall : layout.road_walls) {
        for (auto& ring : RoadWallRings(track, wall)) {
            walls.push_back(std::move(ring));
        }
    }
    const auto in_wall = [&walls](const Vec3& p) {
        for (const auto& ring : walls) {
            for (size_t k = 0; k < ring.size(); ++k) {
                if (DistanceToSegment(p, ring[k], ring[(k + 1) % ring.size()]) <
                    kStoneWallClearance) {
                    return true;
                }
            }
        }
        return false;
    };
    const int count = std::clamp(stones.scattered, 0, 2000);
    const float near = std::max(0.0f, stones.near);
    const float far = std::max(near, stones.far);
    std::mt19937 random(layout.seed);
    std::uniform_real_distribution<float> along(0.0f, track.Length());
    std::uniform_real_distribution<float> spread(near, far);
    for (int k = 0; k < count; ++k) {
        const float d = along(random);
        const float side = (random() & 1u) ? 1.0f : -1.0f;
        const Vec3 p = track.PoseAt(d, side * (0.5f * track.Width() + spread(random))).position;
        const Vec3 spot{InsideTerrain(p.x), 0.0f, InsideTerrain(p.z)};
        if (!in_wall(spot)) {
            spots.push_back(spot);
        }
    }
    return spots;
}

std::vector<float> TrackDressing::SharpestBends(const TrackBuilder& track, int count) {
    const auto& samples = track.Spline()->Samples();
    constexpr size_t kSpan = 6;
    std::vector<std::pair<float, float>> turns;
    for (size_t k = kSpan; k + kSpan < samples.size(); ++k) {
        const Vec3& a = samples[k - kSpan].forward;
        const Vec3& b = samples[k + kSpan].forward;
        turns.emplace_back(a.x * b.x + a.z * b.z, samples[k].distance);
    }
    std::sort(turns.begin(), turns.end());
    std::vector<float> bends;
    for (const auto& [cosine, distance] : turns) {
        if (static_cast<int>(bends.size()) >= count || cosine > 0.97f) {
            break;
        }
        const bool apart = std::all_of(bends.begin(), bends.end(), [d = distance](float other) {
            return std::abs(other - d) >= kBendSeparation;
        });
        if (apart) {
            bends.push_back(distance);
        }
    }
    return bends;
}

void TrackDressing::Add(engine::Scene& scene, const TrackBuilder& track,
                        const DressingLayout& layout) {
    AddLight(scene, layout.environment);
    AddBackdrops(scene, track, layout);
    DressTerrain(scene, layout.terrain);
    DressRoad(scene);
    AddTrees(scene, layout.trees);
    AddStones(scene, track, layout);
    AddWalls(scene, track, layout);
    AddBanners(scene, track, layout);
    AddProps(scene, track, layout);
}

}  // namespace content
