#include "content/dressing/RaceMinimap.h"

#include <string>

#include "content/dressing/DressingAssets.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/MiniMap.h"
#include "game/hud/ObjetoMiniMap.h"
#include "game/names/Nombres.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

constexpr std::uint32_t Bit(int layer) {
    return 1u << layer;
}
constexpr std::uint32_t kMarkers =
    Bit(DressingAssets::kMinimapLayer) | Bit(RaceMinimap::kCircuitMarkerLayer);
constexpr Color kMapSheet{0.02f, 0.04f, 0.06f, 0.35f};
constexpr float kSheetDepth = -20.0f;
constexpr Color kPlayerMarker{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Color kComputerMarker{0.95f, 0.2f, 0.15f, 1.0f};
// Marker lengths in metres: a stage map shows 200 m, a circuit map 1000 m.
constexpr float kStageMarker = 14.0f;
constexpr float kCircuitMarker = 60.0f;
// The road on the maps: this wide, in metres, and this colour.
constexpr float kStageMapRoad = 9.0f;
constexpr float kCircuitMapRoad = 22.0f;
constexpr Color kMapRoad{0.95f, 0.92f, 0.85f, 0.6f};

float CameraHeight(engine::Scene& scene) {
    SceneObject* terrain = scene.Find(rally::nombres::kTerreno);
    auto* renderer = terrain ? terrain->GetComponent<engine::TerrainRenderer>() : nullptr;
    const float top = renderer && renderer->Data() ? renderer->Data()->MaxHeight() : 0.0f;
    return top + RaceMinimap::kCameraClearance;
}

// Touches each camera it finds in the scene, so it has to run before the map cameras are added;
// otherwise they would lose the markers they are there to show.
void AdjustRaceCameras(engine::Scene& scene) {
    for (engine::Camera* camera : scene.FindAllScripts<engine::Camera>(true)) {
        camera->SetCullingMask(camera->CullingMask() & ~kMarkers);
        // The far plane is only pushed out, so a camera that already sees further keeps its range.
        // Orthographic cameras are left alone.
        if (!camera->Orthographic() && camera->FarClip() < RaceMinimap::kFarClip) {
            camera->SetFarClip(RaceMinimap::kFarClip);
        }
    }
}

// An arrowhead lying flat, pointing along +z, centred on its origin.
std::shared_ptr<const engine::Mesh> Arrow() {
    // Built on the first call and shared by all the markers.
    static const auto mesh = [] {
        // Two triangles meet along the line from the tip to the notch at the back. The arrow is
        // one unit long and 0.8 wide, so the marker's scale is its length in metres.
        const std::vector<Vec3> corners = {{0, 0, 0.5f}, {0.4f, 0, -0.5f}, {0, 0, -0.25f},
                                           {0, 0, 0.5f}, {0, 0, -0.25f},   {-0.4f, 0, -0.5f}};
        engine::Mesh flat = engine::MeshBuilder::FromTriangles(corners);
        return std::make_shared<const engine::Mesh>(std::move(flat));
    }();
    return mesh;
}

std::shared_ptr<engine::Material> MarkerMaterial(const Color& color) {
    auto material = std::make_shared<engine::Material>(color);
    material->SetLit(false);
    material->SetFogged(false);
    material->SetDoubleSided(true);
    if (color.a < 1.0f) {
        material->SetBlend(engine::BlendMode::Transparent);
    }
    return material;
}

// A see-through dark sheet under each map's road, so the map reads as a map over the view.
void AddMapSheets(engine::Scene& scene, SceneObject& maps) {
    const float centre = 0.5f * TrackBuilder::kTerrainSize;
    const auto mesh = std::make_shared<const engine::Mesh>(engine::MeshBuilder::Plane(
        2.0f * TrackBuilder::kTerrainSize, 2.0f * TrackBuilder::kTerrainSize));
    const auto material = MarkerMaterial(kMapSheet);
    for (int layer : {DressingAssets::kMinimapLayer, RaceMinimap::kCircuitMarkerLayer}) {
        SceneObject& sheet = scene.CreateObject("FondoMinimap_" + std::to_string(layer), &maps);
        sheet.SetLayer(layer);
        // Below the lowest ground, so the road draws over it.
        sheet.SetPosition({centre, kSheetDepth, centre});
        sheet.AddComponent<engine::MeshRenderer>(mesh, material);
    }
}

void AddMarker(engine::Scene& scene, SceneObject& group, const std::string& tag, float size,
               int layer, float height, const std::shared_ptr<engine::Material>& material) {
    SceneObject& marker = scene.CreateObject("Marcador_" + tag, &group);
    marker.SetLayer(layer);
    // Starts over the origin at the wanted height; the script is given the car's tag to find what
    // it follows.
    marker.SetPosition({0.0f, height, 0.0f});
    marker.SetLocalScale(Vec3(size));
    marker.AddComponent<engine::MeshRenderer>(Arrow(), material);
    auto& follow = marker.AddScript<rally::ObjetoMiniMap>();
    follow.TagObjetivo = tag;
    follow.activar_rotacion = true;
}

SceneObject& AddMapCamera(engine::Scene& scene, SceneObject& parent, const std::string& name,
                          const Vec3& at, int layer, engine::Image& top_bar) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.SetPosition(at);
    // Looking straight down, the top of the map towards +z.
    object.SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetDepth(5.0f);
    // Drawn over the race view without clearing it: only the map's own layer shows, a tinted
    // sheet, the road and the cars' markers, so the road ahead shows through the map.
    camera.SetClear(engine::CameraClear::DepthOnly);
    camera.SetCullingMask(Bit(layer));
    auto& map = object.AddScript<rally::MiniMap>();
    map.camara = &camera;
    map.fondo_hud_superior = &top_bar;
    return object;
}

// The road drawn boldly for the maps: a ribbon along the centre line, wider than the road, just
// above it, on the layer of each map's markers.
void AddMapRoad(engine::Scene& scene, SceneObject& maps) {
    // Without a track or its road data the maps simply have no drawn road.
    const SceneObject* track = scene.Find(track_names::kTrack);
    const auto* info = track ? track->GetComponent<TrackInfo>() : nullptr;
    if (info == nullptr) {
        return;
    }
    const auto ribbon = [info](float width) {
        std::vector<engine::RibbonPoint> points;
        for (const RoadSpline::Sample& s : info->Road().Samples()) {
            engine::RibbonPoint p;
            // Lifted 1.5 m so that the ribbon is not buried in the road surface below it.
            p.position = s.position + Vec3(0.0f, 1.5f, 0.0f);
            p.width = width;
            points.push_back(p);
        }
        // Repeating the first point closes the ribbon on a circuit; without it a gap would stay
        // between the last sample and the first.
        if (info->Road().Closed() && !points.empty()) {
            points.push_back(points.front());
        }
        return std::make_shared<const engine::Mesh>(engine::MeshBuilder::Ribbon(points));
    };
    const auto material = MarkerMaterial(kMapRoad);
    // One ribbon for each map: the circuit map covers more ground, so its road is drawn 22 m wide
    // instead of 9 m to stay visible.
    for (const auto& [layer, width] :
         {std::pair{DressingAssets::kMinimapLayer, kStageMapRoad},
          std::pair{RaceMinimap::kCircuitMarkerLayer, kCircuitMapRoad}}) {
        SceneObject& road = scene.CreateObject("CarreteraMinimap_" + std::to_string(layer), &maps);
        road.SetLayer(layer);
        road.AddComponent<engine::MeshRenderer>(ribbon(width), material);
    }
}

}  // namespace

SceneObject& RaceMinimap::Add(engine::Scene& scene, SceneObject& hud, rally::GUICarrera& gui) {
    AdjustRaceCameras(scene);
    SceneObject& bar = scene.CreateObject("FondoHUDSuperior", &hud);
    bar.AddComponent<engine::UiRect>()
        .SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f})
        .SetPivot({0.5f, 1.0f})
        .SetAnchoredPosition({0.0f, 0.0f})
        .SetSizeDelta({0.0f, kTopBarHeight});
    auto& bar_image = bar.AddComponent<engine::Image>();
    bar_image.SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    // Only a backdrop: taps go through it to the controls beneath.
    bar_image.SetRaycastTarget(false);

    const float height = CameraHeight(scene);
    const float centre = 0.5f * TrackBuilder::kTerrainSize;
    SceneObject& maps = scene.CreateObject("Minimaps");
    SceneObject& stage = AddMapCamera(scene, maps, "Minimap", {centre, height, centre},
                                      DressingAssets::kMinimapLayer, bar_image);
    auto& follow = stage.AddScript<rally::ObjetoMiniMap>();
    follow.TagObjetivo = rally::nombres::kTagPlayer;
    follow.activar_rotacion = true;
    SceneObject& circuit = AddMapCamera(scene, maps, "MinimapRallyCross", {centre, height, centre},
                                        kCircuitMarkerLayer, bar_image);

    AddMapSheets(scene, maps);
    AddMapRoad(scene, maps);
    // The markers follow their cars by themselves, so they hang from the map group that stays
    // still rather than from the camera that moves.
    SceneObject& stage_markers = scene.CreateObject("MarcadoresMinimap", &maps);
    AddMarker(scene, stage_markers, rally::nombres::kTagPlayer, kStageMarker,
              DressingAssets::kMinimapLayer, height - 20.0f, MarkerMaterial(kPlayerMarker));
    SceneObject& circuit_markers = scene.CreateObject("MarcadoresMinimapRallyCross", &maps);
    const auto computer = MarkerMaterial(kComputerMarker);
    for (int k = 0; k < rally::nombres::kCochesIA; ++k) {
        AddMarker(scene, circuit_markers, rally::nombres::TagCoche(k + 1), kCircuitMarker,
                  kCircuitMarkerLayer, height - 25.0f, computer);
    }
    // The player's marker last, so it draws over the others.
    AddMarker(scene, circuit_markers, rally::nombres::kTagPlayer, kCircuitMarker,
              kCircuitMarkerLayer, height - 20.0f, MarkerMaterial(kPlayerMarker));
    gui.minimap = &stage;
    gui.minimap_rallycross = &circuit;
    return maps;
}

}  // namespace content
