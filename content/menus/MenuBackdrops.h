#pragma once

#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The 3D worlds behind the menus. Every menu scene carries the menu camera, whose pose goes on
// from one menu to the next; each backdrop is laid out in front of it.

// A rally road winding through hills and trees under an open sky, a car waiting on it.
void BuildScenicBackdrop(engine::Scene& scene);

// The showroom: a turntable under lamps holding one model per catalogue car, all hidden until
// car selection shows one. Returns the models in catalogue order.
std::vector<engine::SceneObject*> BuildShowroom(engine::Scene& scene);

}  // namespace content
