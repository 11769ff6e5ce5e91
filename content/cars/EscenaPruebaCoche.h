#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {
class SceneLoader;
}

namespace content {

inline constexpr const char* kEscenaPruebaCoche = "PRUEBA_COCHE";

// A test ground for the player's car: a closed gravel road of bends of every kind on flat
// grassland ("BaseTierra"), with the race scene's controls and cameras, the recovery system and
// the selected car at the start. With the autopilot on, it drives the car round.
void RegistrarEscenaPruebaCoche(engine::SceneLoader& loader);

// The centre line of the test road, one point every 2 m, in driving order.
const std::vector<engine::Vec3>& LineaCentralPrueba();
inline constexpr float kAnchoCarreteraPrueba = 10.0f;

// Whether race scenes built from now on give the player's car to the autopilot
// (`rally --autopilot`).
void SetPilotoAutomatico(bool activo);
bool GetPilotoAutomatico();

}  // namespace content
