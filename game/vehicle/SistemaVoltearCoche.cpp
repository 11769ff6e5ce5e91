/*
 * Samples the player's pose on a timer and restores the last good one on request. OnBegin must
 * find the player first, since the later steps do nothing without it. Tick only decides when to
 * sample; GuardarPosicionCorrecta and AvanzaDeFrente decide whether the pose is kept.
 */
#include "game/vehicle/SistemaVoltearCoche.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/vehicle/EfectosCoche.h"

namespace rally {

void SistemaVoltearCoche::OnBegin() {
    player = GetScene().FindWithTag(kTagPlayer);
    if (player == nullptr) {
        return;
    }
    rb_player = player->GetComponent<engine::RigidBody>();
    script_efectos_coche = player->GetComponent<EfectosCoche>();
    // The starting pose is the fallback, so a recovery before the first accepted sample returns
    // the car to where it began.
    posicion_correcta = player->Position();
    rotacion_correcta = player->Rotation();
}

void SistemaVoltearCoche::Tick() {
    tiempo_guardar_posicion += Time().DeltaTime();
    if (tiempo_guardar_posicion > retardo_guardar_posicion) {
        // The timer restarts even if the pose is then rejected, so the next attempt waits a full
        // delay.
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
        // With no body there is no motion to judge, and the ground and surface checks alone
        // decide.
        return true;
    }
    const engine::Vec3 velocidad = rb_player->Velocity();
    const float avance = glm::dot(velocidad, player->Forward());
    // Comparing with cosine times speed avoids dividing by a speed of zero. At 10 m/s with 9 along
    // the nose, 9 is below 9.4, so the car is sliding too far sideways (over about 20 degrees) and
    // the pose is refused.
    return avance > kVelocidadMinimaGuardar &&
           avance > kCosenoDerivaMaxima * glm::length(velocidad) &&
           std::abs(rb_player->AngularVelocity().y) < kGiroMaximoGuardar;
}

void SistemaVoltearCoche::BotonVoltearCoche() {
    RecuperarPosicionCorrecta();
}

void SistemaVoltearCoche::RecuperarPosicionCorrecta() {
    if (player == nullptr) {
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
