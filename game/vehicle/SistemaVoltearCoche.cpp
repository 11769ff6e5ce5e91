/*
 * Keeps two ways of putting the player's car back on the road. Each frame it follows the track's
 * centre line and remembers the last point the car was close to; at intervals it also saves the
 * car's pose, provided it stands on a road surface and drives cleanly forward. Recovery prefers
 * the centre line and falls back on the saved pose when the line gives no usable place or heading.
 */
#include "game/vehicle/SistemaVoltearCoche.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/cameras/CarSmoothFollow.h"
#include "game/names/Nombres.h"
#include "game/vehicle/EfectosCoche.h"

namespace rally {
namespace {

constexpr int kVentanaBusqueda = 40;

}  // namespace

void SistemaVoltearCoche::OnBegin() {
    player = GetScene().FindWithTag(nombres::kTagPlayer);
    if (player == nullptr) {
        return;
    }
    rb_player = player->GetComponent<engine::RigidBody>();
    script_efectos_coche = player->GetComponent<EfectosCoche>();
    // The starting pose counts as the first good one, so a recovery before any save still has
    // somewhere to go.
    posicion_correcta = player->Position();
    rotacion_correcta = player->Rotation();
}

void SistemaVoltearCoche::Tick() {
    SeguirCarretera();
    tiempo_guardar_posicion += Time().DeltaTime();
    if (tiempo_guardar_posicion > retardo_guardar_posicion) {
        tiempo_guardar_posicion = 0.0f;
        GuardarPosicionCorrecta();
    }
}

void SistemaVoltearCoche::GuardarPosicionCorrecta() {
    if (player == nullptr || script_efectos_coche == nullptr ||
        !script_efectos_coche->sobre_suelo) {
        return;
    }
    const TipoSuperficie superficie = script_efectos_coche->superficie;
    // The base surfaces beside the three road ones are left out, so a car standing on them does
    // not replace the saved pose.
    const bool en_carretera = superficie == TipoSuperficie::asfalto ||
                              superficie == TipoSuperficie::tierra ||
                              superficie == TipoSuperficie::nieve;
    if (en_carretera && AvanzaDeFrente()) {
        posicion_correcta = player->Position();
        rotacion_correcta = player->Rotation();
    }
}

bool SistemaVoltearCoche::AvanzaDeFrente() const {
    if (rb_player == nullptr) {
        return true;
    }
    const engine::Vec3 velocidad = rb_player->Velocity();
    // Speed along the nose: negative in reverse, which fails the first test below. The second
    // compares it with the whole speed, so a car sliding sideways is refused however fast it goes,
    // and the last refuses one that is spinning.
    const float avance = glm::dot(velocidad, player->Forward());
    return avance > kVelocidadMinimaGuardar &&
           avance > kCosenoDerivaMaxima * glm::length(velocidad) &&
           std::abs(rb_player->AngularVelocity().y) < kGiroMaximoGuardar;
}

void SistemaVoltearCoche::BotonVoltearCoche() {
    RecuperarPosicionCorrecta();
}

void SistemaVoltearCoche::SeguirCarretera() {
    if (player == nullptr || linea_central.size() < 2) {
        return;
    }
    const int mejor =
        seguimiento_.Seguir(linea_central, player->Position(), kVentanaBusqueda, circuito_cerrado);
    // The index advances only while the car is within reach of the line. A car that has strayed is
    // therefore returned to where it left the road, not to the point now nearest to it.
    if (seguimiento_.Distancia() < kAlcanceCarretera) {
        indice_pasado_ = mejor;
    }
}

bool SistemaVoltearCoche::PonerEnCarretera() {
    const int n = static_cast<int>(linea_central.size());
    if (n < 2 || indice_pasado_ < 0) {
        return false;
    }
    const int i = indice_pasado_;
    // The last point of an open track has no successor, so its heading comes from the segment
    // before it. With 100 points, index 99 uses 98 to 99; on a closed circuit it uses 99 to 0.
    const bool ultimo = i + 1 >= n && !circuito_cerrado;
    const engine::Vec3 desde = linea_central[static_cast<size_t>(ultimo ? i - 1 : i)];
    const engine::Vec3 hacia = linea_central[static_cast<size_t>(ultimo ? i : (i + 1) % n)];
    engine::Vec3 rumbo(hacia.x - desde.x, 0.0f, hacia.z - desde.z);
    // Two points at the same spot, or one above the other, give no heading, and normalising a zero
    // vector would yield NaN. The caller then uses the saved pose.
    if (glm::length(rumbo) < 1e-3f) {
        return false;
    }
    rumbo = glm::normalize(rumbo);
    // Raised above the line so that the car is not placed with its origin at road level.
    const engine::Vec3 sitio =
        linea_central[static_cast<size_t>(i)] + engine::Vec3(0.0f, kElevacionRecuperar, 0.0f);
    const engine::Quat giro = engine::math::LookRotation(rumbo);
    if (rb_player != nullptr) {
        rb_player->Teleport(sitio, giro);
    } else {
        player->SetPositionAndRotation(sitio, giro);
    }
    seguimiento_.Colocar(i);
    return true;
}

void SistemaVoltearCoche::CamaraDetras() {
    if (auto* camara = GetScene().FindScript<CarSmoothFollow>()) {
        camara->Colocar();
    }
}

void SistemaVoltearCoche::RecuperarPosicionCorrecta() {
    if (player == nullptr) {
        return;
    }
    if (PonerEnCarretera()) {
        // The road placement sets only the pose, so the motion is cleared here before the camera
        // is moved behind the car.
        if (rb_player != nullptr) {
            rb_player->SetVelocity(engine::Vec3(0.0f));
            rb_player->SetAngularVelocity(engine::Vec3(0.0f));
        }
        CamaraDetras();
        return;
    }
    if (rb_player != nullptr) {
        // Stopped and not turning: a car put back still spinning would face off the road
        // again a moment later.
        rb_player->Teleport(posicion_correcta, rotacion_correcta);
        rb_player->SetVelocity(engine::Vec3(0.0f));
        rb_player->SetAngularVelocity(engine::Vec3(0.0f));
    } else {
        player->SetPositionAndRotation(posicion_correcta, rotacion_correcta);
    }
}

}  // namespace rally
