/*
 * Moves a point on the car up and down along a sine wave. OnBegin finds the player's controller
 * and the point and stores the point's resting position; Tick draws a new amplitude at random
 * intervals and writes the height while the car is fast enough.
 */
#include "game/vehicle/EfectoTemblorCamara.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/names/Nombres.h"
#include "game/vehicle/ControlCochePlayer.h"

namespace rally {
namespace {}

void EfectoTemblorCamara::OnBegin() {
    if (engine::SceneObject* player = GetScene().FindWithTag(nombres::kTagPlayer)) {
        script_control_coche_player = player->GetComponent<ControlCochePlayer>();
    }
    punto_objetivo_camara = Object().FindDescendant(nombres::kObjetivoCamaraPlayer);
    if (punto_objetivo_camara != nullptr) {
        posicion_inicial = punto_objetivo_camara->LocalPosition();
    }
}

void EfectoTemblorCamara::Tick() {
    speed = 50.0f;
    tiempo_cambio_rango += Time().DeltaTime();
    if (tiempo_cambio_rango > tiempo_limite) {
        tiempo_limite = engine::Random::Range(0.1f, 0.5f);
        tiempo_cambio_rango = 0.0f;
        rango = engine::Random::Range(0.007f, 0.012f);
    }
    if (punto_objetivo_camara == nullptr || script_control_coche_player == nullptr ||
        script_control_coche_player->velocidad_rigidbody <= kVelocidadTemblor) {
        return;
    }
    const engine::Vec3 actual = punto_objetivo_camara->LocalPosition();
    // Measured from the stored height, not the current one, so offsets never add up. At 50 radians
    // per second this gives about 8 shakes a second.
    const float y = posicion_inicial.y + rango * std::sin(Time().Time() * speed);
    punto_objetivo_camara->SetLocalPosition(engine::Vec3(actual.x, y, actual.z));
}

}  // namespace rally
