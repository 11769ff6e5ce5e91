#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace content {

// Building scenery meshes out of coloured parts.
namespace mesh_parts {

// Appends `part`, painted `color`, scaled, turned (Euler degrees) and moved to `position`.
void Add(engine::Mesh& out, engine::Mesh part, const engine::Color& color,
         const engine::Vec3& position, const engine::Vec3& scale = engine::Vec3(1.0f),
         const engine::Vec3& degrees = engine::Vec3(0.0f));

// A lumpy flat-shaded blob of about unit radius: the same `seed` gives the same lumps.
engine::Mesh Lumpy(int segments, int rings, float roughness, std::uint32_t seed,
                   const engine::Color& color, const engine::Color& shade);

// A board of `length` (along z) by `height` (y, from the origin up) seen from both sides, its
// picture taken from the texture's u range [u0, u1].
engine::Mesh Board(float length, float height, float u0, float u1);

// An open band round the y axis, seen from inside, `radius` wide and `height` tall from y = 0;
// the picture wraps `repeats` times round it, its top row at the band's top.
engine::Mesh Band(float radius, float height, int segments, float repeats);

}  // namespace mesh_parts
}  // namespace content
