#pragma once

#include <string>

namespace engine {
class AssetLoader;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// The computer cars of rally-cross come from these templates, one per livery.
inline constexpr int kNumeroCochesIA = 7;
inline constexpr const char* kRutaCochesIA = "Coches_IA/Coche_IA_";
// The route's first waypoint, where every computer car starts aiming.
inline constexpr const char* kPrimerWaypoint = "Waypoint_0";

std::string RutaCocheIA(int numero);

// Builds computer car `numero` (0 to 6) in `scene`: the body with its collider, livery and
// scripts, the four physics wheels and wheel models, the ray points and the shadow. A number
// outside the range builds car 0 with a log line.
engine::SceneObject& ConstruirCocheIA(engine::Scene& scene, int numero);

// Registers "Coches_IA/Coche_IA_0" to "Coches_IA/Coche_IA_6".
void RegisterCochesIA(engine::AssetLoader& assets);

}  // namespace content
