#include "content/scenes/RaceScenes.h"

#include <algorithm>

#include "engine/core/SceneLoader.h"
#include "game/state/VariablesGlobales.h"

namespace content {

StageDesign EtapaGranBretana1() {
    StageDesign design;
    TrackLayout& layout = design.layout;
    // A forest road that snakes back and forth across the hills.
    layout.control_points = {{70, 0, 90},   {240, 0, 70},  {420, 0, 140}, {580, 0, 90},
                             {760, 0, 130}, {910, 0, 230}, {880, 0, 390}, {720, 0, 440},
                             {540, 0, 390}, {360, 0, 450}, {190, 0, 420}, {90, 0, 560},
                             {170, 0, 710}, {350, 0, 760}, {530, 0, 700}, {700, 0, 770},
                             {880, 0, 720}, {920, 0, 880}, {760, 0, 930}};
    layout.width = 8.0f;
    layout.stretches = {{0.0f, track_names::kGravel}};
    layout.banking = {{0.0f, 0.0f},    {600.0f, 3.0f},   {1000.0f, -2.0f},
                      {1600.0f, 2.5f}, {2300.0f, -3.0f}, {2900.0f, 0.0f}};
    layout.ground_tag = track_names::kGroundGravel;
    layout.hills = {10.0f, 240.0f, 7};
    layout.dressing = DressingForScene("RALLY_0_ETAPA_1_GRAN_BRETANA");
    return design;
}

CircuitDesign CircuitoRallyCross0() {
    CircuitDesign design;
    TrackLayout& layout = design.layout;
    // A short lap round a central field: a long asphalt straight, a gravel loop at the far end.
    layout.control_points = {{360, 0, 400}, {520, 0, 390}, {640, 0, 410}, {700, 0, 480},
                             {660, 0, 560}, {560, 0, 580}, {500, 0, 540}, {430, 0, 600},
                             {340, 0, 590}, {300, 0, 490}};
    layout.closed = true;
    layout.width = 12.0f;
    layout.stretches = {{0.0f, track_names::kAsphalt},
                        {380.0f, track_names::kGravel},
                        {720.0f, track_names::kAsphalt}};
    layout.banking = {{0.0f, 0.0f}, {250.0f, 0.0f}, {330.0f, 4.0f}, {420.0f, 0.0f}};
    layout.ground_tag = track_names::kGroundGravel;
    layout.hills = {4.0f, 300.0f, 3};
    layout.dressing = DressingForScene("CIRCUITO_RALLYCROSS_0");
    design.start_distance = 150.0f;
    return design;
}

const std::vector<RaceSceneEntry>& RaceScenes() {
    static const std::vector<RaceSceneEntry> scenes = {
        {"RALLY_0_ETAPA_1_GRAN_BRETANA", RaceSceneKind::Stage,
         [](engine::Scene& scene) { RaceSceneBuilder::BuildStage(scene, EtapaGranBretana1()); }},
        {"CIRCUITO_RALLYCROSS_0", RaceSceneKind::Circuit,
         [](engine::Scene& scene) {
             RaceSceneBuilder::BuildCircuit(scene, CircuitoRallyCross0());
         }},
    };
    return scenes;
}

std::optional<RaceSceneKind> RaceSceneKindOf(std::string_view scene_name) {
    using rally::VariablesGlobales;
    const auto& stages = VariablesGlobales::array_nombres_escenas;
    if (std::find(stages.begin(), stages.end(), scene_name) != stages.end()) {
        return RaceSceneKind::Stage;
    }
    for (int k = 0; k < VariablesGlobales::kNumeroCircuitosRallyCross; ++k) {
        if (scene_name == "CIRCUITO_RALLYCROSS_" + std::to_string(k)) {
            return RaceSceneKind::Circuit;
        }
    }
    return std::nullopt;
}

void RegisterRaceScenes(engine::SceneLoader& loader) {
    for (const RaceSceneEntry& entry : RaceScenes()) {
        loader.Register(entry.name, entry.build);
    }
}

}  // namespace content
