/*
 * Each frame the ground hits of the front wheels give a surface, SuperficieIA turns that surface
 * and the impact flag into at most one friction change, and ParametrosCocheIA writes it to the
 * wheels. The four-wheel test behind the shadow runs on a slower timer, with a first pass in
 * OnBegin. OnBegin also copies the wheel pointers; without a tuning record they stay null, which
 * counts as no contact, so neither path changes anything.
 */
#include "game/ai/EfectosCocheIA.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/ControlCocheIA.h"
#include "game/ai/ParametrosCocheIA.h"
#include "game/vehicle/Colisionador.h"

namespace rally {
namespace {

bool Contacto(const engine::WheelCollider* rueda, engine::WheelHit& hit) {
    return rueda != nullptr && rueda->GetGroundHit(hit);
}

}  // namespace

void EfectosCocheIA::OnCreate() {
    player = ControlCocheIA::BuscarCochePlayer(GetScene());
    script_colisionador = player != nullptr ? player->GetComponent<Colisionador>() : nullptr;
}

void EfectosCocheIA::OnBegin() {
    if (script_parametros_coche_ia == nullptr) {
        script_parametros_coche_ia = GetComponent<ParametrosCocheIA>();
    }
    if (script_parametros_coche_ia == nullptr) {
        engine::Log::Warning("Computer car '" + Object().Name() +
                             "' has no tuning record; its grip stays as it is");
        return;
    }
    rueda_delantera_derecha = script_parametros_coche_ia->wheel_collider_delantero_derecho;
    rueda_delantera_izquierda = script_parametros_coche_ia->wheel_collider_delantero_izquierdo;
    rueda_trasera_derecha = script_parametros_coche_ia->wheel_collider_trasero_derecho;
    rueda_trasera_izquierda = script_parametros_coche_ia->wheel_collider_trasero_izquierdo;
    ComprobarContactoSuperficie();
    EfectosSuperficies();
}

void EfectosCocheIA::Tick() {
    tiempo_ejecucion_bloque_codigo += Time().DeltaTime();
    // Frames of 0.2 s add up to 0.2, 0.4 and 0.6, so the check runs on the third. The reset drops
    // the extra 0.1, which makes the constant a minimum gap and not an exact period.
    if (tiempo_ejecucion_bloque_codigo > kTiempoEntreComprobaciones) {
        tiempo_ejecucion_bloque_codigo = 0.0f;
        ComprobarContactoSuperficie();
    }
    EfectosSuperficies();
}

void EfectosCocheIA::ComprobarContactoSuperficie() {
    const bool en_suelo =
        Contacto(rueda_delantera_derecha, ground_hit_rueda_delantera_derecha) &&
        Contacto(rueda_delantera_izquierda, ground_hit_rueda_delantera_izquierda) &&
        Contacto(rueda_trasera_derecha, ground_hit_rueda_trasera_derecha) &&
        Contacto(rueda_trasera_izquierda, ground_hit_rueda_trasera_izquierda);
    if (en_suelo == sobre_suelo) {
        return;
    }
    sobre_suelo = en_suelo;
    if (shadow != nullptr && shadow->ActiveSelf() != sobre_suelo) {
        shadow->SetActive(sobre_suelo);
    }
}

void EfectosCocheIA::EfectosSuperficies() {
    LeerSuperficie();
    // Leaving before the state step keeps the friction state at its initial value, so no change is
    // recorded as applied when there is nothing to apply it to.
    if (script_parametros_coche_ia == nullptr) {
        return;
    }
    switch (SuperficieIA::SiguienteCambio(estado_parametros_wheel_colider_actual, superficie,
                                          superficie_actual, ImpactoPropio())) {
        case SuperficieIA::Cambio::quitar_agarre:
            script_parametros_coche_ia->ActualizarCurvaDefriccion(0.0f, 0.0f);
            break;
        case SuperficieIA::Cambio::aplicar_superficie:
            script_parametros_coche_ia->EstablecerParametrosWheelColliders(
                ParametrosCocheIA::kEfectoSuperficie, superficie);
            break;
        case SuperficieIA::Cambio::ninguno:
            break;
    }
}

// The script sits on the player, so the tag it recorded has to match this car's own; an impact
// with a car of another tag leaves this grip alone.
bool EfectosCocheIA::ImpactoPropio() const {
    return script_colisionador != nullptr && script_colisionador->GetImpactando() &&
           script_colisionador->GetTagPlayerIAImpacto() == Object().Tag();
}

void EfectosCocheIA::LeerSuperficie() {
    // Returning early leaves `superficie` at its last value, so a car with a front wheel in the
    // air keeps the grip of the ground it last stood on.
    if (!Contacto(rueda_delantera_derecha, ground_hit_rueda_delantera_derecha) ||
        !Contacto(rueda_delantera_izquierda, ground_hit_rueda_delantera_izquierda)) {
        return;
    }
    const engine::Collider* derecha = ground_hit_rueda_delantera_derecha.collider;
    const engine::Collider* izquierda = ground_hit_rueda_delantera_izquierda.collider;
    if (derecha == nullptr || izquierda == nullptr) {
        return;
    }
    SuperficieIA::SuperficieDeEtiquetas(derecha->Object().Tag(), izquierda->Object().Tag(),
                                        superficie);
}

}  // namespace rally
