#pragma once

#include "engine/core/SceneLoader.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace content {

// Gives the player's car of a race scene to the autopilot, steering along the track's centre
// line from where the car stands. Does nothing in a scene without a player's car or where the
// autopilot drives already, and says so when a scene with a car has no track or controls.
void ConducirConPilotoAutomatico(engine::Scene& scene);

// While the autopilot is on (SetPilotoAutomatico) and the returned handle lives, every race
// scene that loads is driven by it. Keep the handle no longer than the runtime.
[[nodiscard]] engine::SceneLoader::Subscription ActivarPilotoAutomaticoEnCarreras(
    engine::Runtime& runtime);

}  // namespace content
