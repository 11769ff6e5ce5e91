#pragma once

#include "content/scenes/RaceSceneKind.h"

namespace engine {
class Scene;
}

namespace content {

// Adds the race controller, the cameras and the HUD to a race scene whose track is built, and
// attaches the race scripts to its points and volumes. False while the scene is left with its
// track alone.
bool WireRaceScene(engine::Scene& scene, RaceSceneKind kind);

}  // namespace content
