/*
 * Lays one stretched copy of a template between two points, using a single measured length for
 * both its heading and its z scale.
 */
#include "game/track/ColocacionSegmento.h"

#include <cmath>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace rally {

float Longitud(const engine::Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

engine::SceneObject& ColocarSegmento(const engine::ObjectTemplate& plantilla,
                                     engine::SceneObject& contenedor, const engine::Vec3& a,
                                     const engine::Vec3& b, const engine::Vec3& direccion) {
    const float longitud = Longitud(direccion);
    // Dividing by a length near zero would give no usable direction, hence the threshold.
    const engine::Quat giro =
        longitud > 1e-4f ? engine::math::LookRotation(direccion / longitud) : contenedor.Rotation();
    engine::SceneObject& objeto =
        contenedor.GetScene().Instantiate(plantilla, (a + b) * 0.5f, giro);
    objeto.SetParent(&contenedor, true);
    engine::Vec3 escala = objeto.LocalScale();
    // Only z changes; x and y stay as they are after parenting.
    escala.z = longitud;
    objeto.SetLocalScale(escala);
    return objeto;
}

}  // namespace rally
