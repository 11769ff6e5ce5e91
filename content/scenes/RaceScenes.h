#pragma once

#include <string>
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
void RegisterRaceScenes(engine::SceneLoader& loader);

// The tracks themselves.
StageDesign EtapaGranBretana1();
CircuitDesign CircuitoRallyCross0();

}  // namespace content
