#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct RaceSceneWiring;

// The race's own screen, on the menu kit: the running displays (clock, speed, gear, lap,
// position and the race's drift credits, each with its caption or icon), the minimap, the
// initial message with the time to beat, the drift panel and the final message, placed so none
// covers another or the minimap. Returns the canvas, for the pause menu that shares it.
engine::SceneObject& ConstruirHudCarrera(engine::Scene& scene, RaceSceneWiring& wiring);

}  // namespace content
