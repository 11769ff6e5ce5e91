#pragma once

#include <array>

namespace engine {
class AudioSource;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The start gantry over the road ahead of the player's start: two posts, a beam, three dark
// lamps, and over each lamp its lit face, which is one of the start procedure's lights (hidden
// until the light comes on), with the beeps of the lights and of lights out.
struct PorticoSalida {
    engine::SceneObject* portico = nullptr;
    std::array<engine::SceneObject*, 3> luces{};
    engine::AudioSource* pitido = nullptr;
    engine::AudioSource* pitido_salida = nullptr;
};

// Builds the gantry where the scene's track says the race starts; a scene without a track gets
// the gantry at the origin.
PorticoSalida ConstruirPorticoSalida(engine::Scene& scene);

}  // namespace content
