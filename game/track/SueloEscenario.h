#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Scene;
}

namespace rally {

// What the scenery builders ask of the ground: is a tag road or off-road, and the ray straight
// down from above a point.
namespace suelo_escenario {

// Scenery rays start this high and reach this far down.
inline constexpr float kAlturaRayo = 200.0f;
inline constexpr float kLongitudRayo = 1000.0f;
// Ground flat enough for a tree or a stone: the normal's vertical part above this (about 36.9
// degrees of slope at most).
inline constexpr float kNormalMinima = 0.8f;

bool EsCarretera(std::string_view tag);
bool EsBase(std::string_view tag);
// The ray from (x, 200, z) straight down, 1000 long, against every layer, to the first static
// collider: cars and other bodies standing on the ground are seen through.
bool RayoAbajo(engine::Scene& scene, float x, float z, engine::RaycastHit& hit);

}  // namespace suelo_escenario
}  // namespace rally
