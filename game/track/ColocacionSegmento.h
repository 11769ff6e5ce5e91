#pragma once

#include "engine/math/Math.h"

namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

namespace rally {

// The placement that the wall builders share: a copy of `plantilla` at the midpoint of `a` and
// `b`, its forward axis along `direccion` with world up as its up, made a child of `contenedor`
// keeping its world placement, and stretched along its forward axis to the length of
// `direccion` (the templates are one unit long along z and centred on their origin). A segment of
// no length keeps the container's own heading.
engine::SceneObject& ColocarSegmento(const engine::ObjectTemplate& plantilla,
                                     engine::SceneObject& contenedor, const engine::Vec3& a,
                                     const engine::Vec3& b, const engine::Vec3& direccion);

// Length of a vector in metres.
float Longitud(const engine::Vec3& v);

}  // namespace rally
