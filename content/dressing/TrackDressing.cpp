/*
 * Turns a built track into a furnished scene: light, horizon, ground and road textures, trees,
 * stones, walls, banners and signs, as a DressingLayout asks. TrackDressing::Add runs one helper
 * after another over the same scene, and the helpers share nothing else. Trees, stones and walls
 * are handed to rally scripts as templates, points and settings, while banners and props are
 * placed here at once, at spots worked out by DressingGeometry. The terrain and road objects are
 * found by name, so they must be in the scene first; where one is absent, the step that dresses it
 * does nothing.
 */
#include "content/dressing/TrackDressing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/dressing/DressingAssets.h"
#include "content/dressing/DressingGeometry.h"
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

// The tree line stands well inside the mountain ring, and the ground plane reaches 3000 from its
// middle, so it runs on past the foot of the mountains.
constexpr float kMountainRadius = 1400.0f;
constexpr float kMountainHeight = 330.0f;
constexpr float kMountainSink = 40.0f;
constexpr float kTreeLineRadius = 860.0f;
constexpr float kTreeLineHeight = 28.0f;
constexpr float kExtendedGroundSize = 6000.0f;

// All three materials are made on the first call, whatever the tag, and kept until the program
// ends, so their pictures stay alive from then on. Road pieces with the same tag share one
// material: a change to it shows on all of them, in later scenes too. Any tag but asphalt and snow
// gives gravel.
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
    // Grass is tested last and only to decide whether to warn: its own name passes quietly, an
    // unknown one is logged, and both end with the grass picture.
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
    // This layer's picture follows the ground, not the road pieces: rutted snow on snow ground,
    // gravel on any other, even beside an asphalt road.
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
    // The two grass layers above are set up either way; without grass only the GrassManager, which
    // is given the ground layer to work on, is left out.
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

// Builds a pair: an empty root and a child that carries the mesh, with raise on the child. The
// root can then be moved without losing the height, as AddBackdrops does when it sets the ground
// plane's root to y = 0. The returned reference is the root, not the object with the renderer.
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
    // Cutout drops the pixels of alpha 0 above the ridges and tree tops, so the sky shows there.
    material->SetBlend(engine::BlendMode::Cutout);
    material->SetLit(lit);
    material->SetDoubleSided(true);
    return material;
}

void AddBackdrops(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    SceneObject& entorno = scene.CreateObject("ConfiguracionEntorno");
    auto& script = entorno.AddScript<rally::ConfiguracionEntorno>();
    // The lists are filled even when the layout has no backdrops. A picture's position in the list
    // equals the index given to Mountains or ExtendedGround, so the order must stay.
    for (int k = 0; k < DressingTextures::kMountainCount; ++k) {
        script.array_texturas_montañas.push_back(DressingTextures::Mountains(k));
    }
    for (int k = 0; k < DressingTextures::kExtendedGroundCount; ++k) {
        script.array_texturas_base_extendida.push_back(DressingTextures::ExtendedGround(k));
    }
    if (!layout.environment.backdrops) {
        return;
    }
    // Needs the track's terrain to exist. The 0.6 keeps the plane clear of the lowest ground,
    // where two surfaces at one height would flicker. With a lowest point of 10, ground is 9.4,
    // the mountains' foot is at -30.6 and their top at 299.4.
    const float ground = track.Terrain()->MinHeight() - 0.6f;
    // The mountains' pictures carry their own haze: the fog at their distance would hide them.
    // Lit by the sun like the hills in front of them.
    script.material_fondo_montañas = BackdropMaterial(DressingTextures::Mountains(0), true);
    script.material_fondo_montañas->SetFogged(false);
    // The repeats, 3 here and 14 for the trees, must be whole numbers, or the picture would break
    // where the band closes.
    script.fondo_montanas =
        &Backdrop(scene, "FondoMontanas", mesh_parts::Band(kMountainRadius, kMountainHeight, 64, 3),
                  script.material_fondo_montañas, ground - kMountainSink);
    script.fondo_arboles =
        &Backdrop(scene, "FondoArboles", mesh_parts::Band(kTreeLineRadius, kTreeLineHeight, 96, 14),
                  BackdropMaterial(DressingTextures::TreeLine(), true), ground);
    // The script and the plane share this one material, so a picture set through the script shows
    // on the plane. It begins with index 0, grassland.
    auto base = std::make_shared<engine::Material>();
    base->SetTexture(DressingTextures::ExtendedGround(0));
    // 6000 / 12 = 500 repeats, so one picture covers 12 units of ground.
    base->SetTextureTiling(engine::Vec2(kExtendedGroundSize / 12.0f));
    script.material_base_extendida = base;
    // The ground beyond the terrain lies under it everywhere, so it never shows through.
    SceneObject& plane = Backdrop(
        scene, "BaseExtendida",
        engine::MeshBuilder::Plane(kExtendedGroundSize, kExtendedGroundSize, 8), base, ground);
    plane.SetPosition({0.5f * TrackBuilder::kTerrainSize, 0.0f, 0.5f * TrackBuilder::kTerrainSize});
    // Backdrop put both objects on the scenery layer. The layer is set object by object, so the
    // root and its mesh child are each moved to 0.
    plane.SetLayer(0);
    plane.Child(0)->SetLayer(0);
}

void AddTrees(engine::Scene& scene, const TreeCover& trees) {
    // Made even when trees are off, so a lookup of the container by name still finds it.
    scene.CreateObject(rally::GestionadorArbolesCircuitos::kContenedorArboles);
    if (!trees.enabled) {
        return;
    }
    auto& script =
        scene.CreateObject("GestionadorArboles").AddScript<rally::GestionadorArbolesCircuitos>();
    for (int k = 0; k < TreeModels::kSpecies; ++k) {
        // The script gets bare pointers, so DressingAssets must keep the templates alive for as
        // long as the script uses them. The position in the array is the species number.
        script.array_prefabs_arboles.push_back(DressingAssets::Tree(k).get());
    }
    // Layout values outside the range are pulled to the nearest end: a combination of -1 becomes
    // 0, a spacing of 2 becomes 5 and one of 500 becomes 200.
    script.combinacion =
        std::clamp(trees.combination, 0, rally::GestionadorArbolesCircuitos::kCombinaciones - 1);
    script.separacion_arboles = std::clamp(trees.spacing, 5, 200);
}

void AddStones(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    scene.CreateObject(rally::GestionadorPiedrasCircuitos::kContenedorPiedras);
    SceneObject& spots = scene.CreateObject("PuntosPiedras");
    int n = 0;
    for (const Vec3& p : DressingGeometry::StoneSpotsOf(track, layout)) {
        SceneObject& spot = scene.CreateObject("PuntoPiedra_" + std::to_string(n++), &spots);
        spot.SetTag(rally::GestionadorPiedrasCircuitos::kTagPuntoPiedra);
        spot.SetPosition(DressingGeometry::OnGround(track, p));
    }
    auto& script =
        scene.CreateObject("GestionadorPiedras").AddScript<rally::GestionadorPiedrasCircuitos>();
    for (int k = 0; k < DressingAssets::kStoneKinds; ++k) {
        script.array_prefabs_piedras.push_back(DressingAssets::Stone(k).get());
    }
}

// Makes one object whose children are the points in order, then lets configure add the script, so
// by then the points are all in place. Fewer than two points can't span a wall, so nothing is made
// and a warning is logged.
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
        const Vec3 p{DressingGeometry::InsideTerrain(points[k].x), points[k].y,
                     DressingGeometry::InsideTerrain(points[k].z)};
        point.SetPosition(DressingGeometry::OnGround(track, p));
    }
    configure(container);
}

void AddWalls(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    int n = 0;
    // n counts across both loops below, so names don't repeat, and it moves on even when
    // AddPointContainer leaves a ring out. The inner lambda may hold exterior and height by
    // reference because it runs before ring returns.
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
        for (const auto& points : DressingGeometry::RoadWallRings(track, wall)) {
            ring(points, DressingGeometry::WallSide(track, wall) > 0.0f, wall.height);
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

void AddBanners(engine::Scene& scene, const TrackBuilder& track, const DressingLayout& layout) {
    std::vector<BannerPlace> places = layout.banners;
    if (layout.banner_spacing > 0.0f && std::isfinite(layout.banner_spacing)) {
        // At least 30 between banners bounds the number of them. With a spacing of 100 on a road
        // of 350 they stand at 50, 150 and 250, on sides 1, -1 and 1, in addition to the places
        // the layout lists.
        const float spacing = std::max(30.0f, layout.banner_spacing);
        float side = 1.0f;
        for (float d = 0.5f * spacing; d < track.Length(); d += spacing, side = -side) {
            places.push_back({{d, side, 2.5f}});
        }
    }
    const auto tmpl = DressingAssets::BannerPair();
    for (const BannerPlace& banner : places) {
        float heading = 0.0f;
        const Vec3 at = DressingGeometry::Roadside(track, banner.place, &heading);
        scene.Instantiate(*tmpl, at, DressingGeometry::FacingRoad(heading, banner.place.side));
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
    const Vec3 at = DressingGeometry::Roadside(track, prop.place, &heading);
    SceneObject& object =
        scene.Instantiate(*tmpl, at, DressingGeometry::FacingRoad(heading, prop.place.side));
    // Speed and angle matter only for props that have a rotor or a swing among their parts; on
    // others they have no effect.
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
    for (const float d : DressingGeometry::SharpestBends(track, TrackDressing::kArrowSigns)) {
        const RoadSpline::Sample before =
            track.Spline()->At(DressingGeometry::RoadDistance(track, d - 4.0f));
        const RoadSpline::Sample after =
            track.Spline()->At(DressingGeometry::RoadDistance(track, d + 4.0f));
        // The earlier right vector dotted with the later heading, on the ground plane. With right
        // (1, 0, 0) and a later forward of (0.5, 0, 0.87) it is 0.5, above 0, so the road turns
        // right and the sign goes to side -1.
        const float turn = before.right.x * after.forward.x + before.right.z * after.forward.z;
        PropPlace arrows;
        arrows.kind = dressing_names::kPropArrows;
        // Turning right puts the outside on the left.
        arrows.place = {d, turn > 0.0f ? -1.0f : 1.0f, layout.arrow_gap};
        // Placed here rather than through PlaceProp because the turn differs: heading + 180 looks
        // back along the road, while FacingRoad turns a prop according to its side. kPropArrows
        // must be a kind that DressingAssets::Prop knows.
        const auto tmpl = DressingAssets::Prop(arrows.kind);
        float heading = 0.0f;
        const Vec3 at = DressingGeometry::Roadside(track, arrows.place, &heading);
        scene.Instantiate(*tmpl, at, engine::math::Euler(0.0f, heading + 180.0f, 0.0f));
    }
}

}  // namespace

// The track and the layout are only read. Each call creates a full new set of objects, so a scene
// should be dressed once, after its terrain and road are built.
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
