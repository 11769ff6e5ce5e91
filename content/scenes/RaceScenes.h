#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/RaceSceneBuilder.h"
#include "content/scenes/RaceSceneKind.h"

namespace engine {
class SceneLoader;
}

namespace content {

// One race scene of the game: its name, its kind and its builder.
struct RaceSceneEntry {
    std::string name;
    RaceSceneKind kind;
    void (*build)(engine::Scene& scene);
};

// The stage and circuit scenes built so far.
const std::vector<RaceSceneEntry>& RaceScenes();
// Stage for the calendar's 24 stage scenes, circuit for "CIRCUITO_RALLYCROSS_0" to "_10";
// nothing for any other scene.
std::optional<RaceSceneKind> RaceSceneKindOf(std::string_view scene_name);
void RegisterRaceScenes(engine::SceneLoader& loader);

// The tracks themselves.
StageDesign EtapaGranBretana1();
CircuitDesign CircuitoRallyCross0();

}  // namespace content
