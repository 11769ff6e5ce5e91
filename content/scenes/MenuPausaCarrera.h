#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

struct RaceSceneWiring;

// The pause menu on the menu kit: its title, then one row per driving setting (control scheme,
// steering, brakes), each choice a button with its picture, its word under it and a check mark
// on the current one, then Continue and Retire. There is room for one more row under the three.
void ConstruirMenuPausaCarrera(engine::Scene& scene, engine::SceneObject& canvas,
                               RaceSceneWiring& wiring);

}  // namespace content
