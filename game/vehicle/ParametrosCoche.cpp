/*
 * Loads the player's saved settings over the template values, places the centre of mass and sets
 * up the wheels when the car is created; afterwards it answers gear queries and rescales tyre
 * friction. Friction is applied in two layers: a stiffness written through the shared friction
 * curves, and a sideways grip per axle set by Equilibrio. The second layer depends on the last
 * surface and on whether the car coasts, so both are remembered and either change recomputes it.
 */
#include "game/vehicle/ParametrosCoche.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/LecturaPreferencias.h"
#include "game/vehicle/CurvaDeFriccion.h"

namespace rally {
namespace {

struct FactoresSuperficie {
    float frontal;
    float lateral;
};

}  // namespace

void ParametrosCoche::OnCreate() {
    array_velocidad_maxima_marchas = &ReglajesCoche::array_reglajes_rally;
    LeerAjustesGuardados();
    ColocarCentroDeMasa();
    // Filled before the initial wheel setup below, which loops over this array; while its entries
    // are null no wheel would receive its suspension travel or spring.
    array_wheel_colliders = {wheel_collider_delantero_derecho, wheel_collider_delantero_izquierdo,
                             wheel_collider_trasero_derecho, wheel_collider_trasero_izquierdo};
    curva_friccion_aux = engine::FrictionCurve{};
    ParametrosInicialesWheelColliders();
}

void ParametrosCoche::LeerAjustesGuardados() {
    using C = ClavesPreferencias;
    sensibilidad_controles =
        LecturaPreferencias::Real(C::kSensibilidadControles, C::kSensibilidadControlesInicial,
                                  C::kSensibilidadControlesMinima, C::kSensibilidadControlesMaxima);
    input_frenos =
        LecturaPreferencias::Real(C::kAjustesInputFrenos, C::kAjustesInputFrenosInicial,
                                  C::kAjustesInputFrenosMinimo, C::kAjustesInputFrenosMaximo);
    const int ayuda =
        engine::PreferencesStore::Active().GetInt(C::kAyudaDireccion, C::kAyudaDireccionInicial);
    // A stored value other than 0 or 1 leaves the setting as it was.
    if (ayuda == 0) {
        ayuda_direccion = false;
    } else if (ayuda == 1) {
        ayuda_direccion = true;
    }
}

void ParametrosCoche::ColocarCentroDeMasa() {
    engine::RigidBody* body = GetComponent<engine::RigidBody>();
    if (body == nullptr) {
        engine::Log::Warning("car '" + Object().Name() + "' has no body to balance");
        return;
    }
    // Only the height is replaced; the body's own sideways and lengthwise balance is kept.
    engine::Vec3 centro = body->CenterOfMass();
    centro.y = centro_de_masa;
    body->SetCenterOfMass(centro);
}

void ParametrosCoche::SetInputFrenos(float i) {
    input_frenos = i;
    engine::PreferencesStore::Active().SetFloat(ClavesPreferencias::kAjustesInputFrenos, i);
}

void ParametrosCoche::SetSensibilidadControles(float s) {
    sensibilidad_controles = s;
    engine::PreferencesStore::Active().SetFloat(ClavesPreferencias::kSensibilidadControles, s);
}

void ParametrosCoche::SetAyudaDireccion(bool b) {
    ayuda_direccion = b;
    engine::PreferencesStore::Active().SetInt(ClavesPreferencias::kAyudaDireccion, b ? 1 : 0);
}

float ParametrosCoche::GetGearRatio(int m) const {
    // The negated comparison rejects zero, negative and NaN ratios alike. The range test must come
    // first, because it guards the indexing that follows it.
    if (m < 0 || m >= static_cast<int>(array_gear_ratio.size()) ||
        !(array_gear_ratio[static_cast<size_t>(m)] > 0.0f)) {
        // The flag keeps a caller that asks every frame from flooding the log. It is shared by all
        // gears, so a second bad gear is not reported.
        if (!marcha_invalida_avisada_) {
            engine::Log::Warning("car '" + Object().Name() + "' has no usable ratio for gear " +
                                 std::to_string(m) + "; using 1");
            marcha_invalida_avisada_ = true;
        }
        return 1.0f;
    }
    return array_gear_ratio[static_cast<size_t>(m)];
}

float ParametrosCoche::GetVelocidadMaximaMarcha(int m) const {
    const auto& tabla = array_velocidad_maxima_marchas != nullptr
                            ? *array_velocidad_maxima_marchas
                            : ReglajesCoche::array_reglajes_rally;
    // Out-of-range gears on either side take the last entry: with the shared table both gear 6 and
    // gear -1 give 190 km/h.
    if (m < 0 || m >= static_cast<int>(tabla.size())) {
        return tabla.back();
    }
    return tabla[static_cast<size_t>(m)];
}

void ParametrosCoche::ParametrosInicialesWheelColliders() {
    if (curva_de_friccion == nullptr) {
        engine::Log::Warning("car '" + Object().Name() + "' has no friction curves");
        return;
    }
    ActualizarCurvaDefriccion(curva_de_friccion->forward_friction_stiffness_factor,
                              curva_de_friccion->sideways_friction_stiffness_factor);
    Equilibrio(TipoSuperficie::asfalto);
    for (engine::WheelCollider* rueda : array_wheel_colliders) {
        if (rueda != nullptr) {
            rueda->SetSuspensionDistance(altura_suspension);
        }
    }
    // The front right wheel's spring is the pattern for all four: its other values are kept, the
    // damper is replaced and the result is copied to each wheel. Without that wheel every spring
    // stays as it was.
    if (array_wheel_colliders[0] == nullptr) {
        return;
    }
    suspension_spring = array_wheel_colliders[0]->SuspensionSpring();
    suspension_spring.damper = suspension_damper;
    for (engine::WheelCollider* rueda : array_wheel_colliders) {
        if (rueda != nullptr) {
            rueda->SetSuspensionSpring(suspension_spring);
        }
    }
}

void ParametrosCoche::ActualizarCurvaDefriccion(float stiffness_factor_forward_modificado,
                                                float stiffness_factor_sideways_modificado) {
    if (curva_de_friccion == nullptr) {
        return;
    }
    curva_de_friccion->AplicarARuedas(array_wheel_colliders, stiffness_factor_forward_modificado,
                                      stiffness_factor_sideways_modificado);
}

void ParametrosCoche::EstablecerParametrosWheelColliders(int efecto, TipoSuperficie superficie) {
    if (curva_de_friccion == nullptr) {
        return;
    }
    const float base_frontal = curva_de_friccion->forward_friction_stiffness_factor;
    const float base_lateral = curva_de_friccion->sideways_friction_stiffness_factor;
    // The sideways stiffness drops to a twentieth of the base, while the forward one keeps the
    // factor of the last surface applied. Returning here leaves the stored factors and the axle
    // balance untouched, so a later call with 0 restores full grip for its surface.
    if (efecto != 0) {
        ActualizarCurvaDefriccion(base_frontal * factor_superficie_frontal, base_lateral * 0.05f);
        return;
    }
    // The template's slippery factors are the starting choice and survive for surfaces without a
    // case below, such as the snow base.
    FactoresSuperficie factores{factor_stiffness_friccion_frontal_superficies_deslizantes,
                                factor_stiffness_friccion_lateral_superficies_deslizantes};
    switch (superficie) {
        case TipoSuperficie::asfalto:
            factores = {1.0f, 1.1f};
            break;
        case TipoSuperficie::tierra:
            factores = {1.0f, 1.0f};
            break;
        case TipoSuperficie::nieve:
            factores = {1.0f, 0.7f};
            break;
        default:
            break;
    }
    // Stored before Equilibrio runs, because it squares the sideways factor for the weight shift.
    // On snow 0.7 becomes 0.49, so a loose-ground shift of 2 m/s² ends as 0.98.
    factor_superficie_frontal = factores.frontal;
    factor_superficie_lateral = factores.lateral;
    ActualizarCurvaDefriccion(base_frontal * factores.frontal, base_lateral * factores.lateral);
    Equilibrio(superficie);
}

// The balance of the car on a surface: each axle's share of the sideways grip and how much
// lifting off tips the car onto its nose.
void ParametrosCoche::Equilibrio(TipoSuperficie superficie) {
    superficie_actual_ = superficie;
    const bool asfalto = superficie == TipoSuperficie::asfalto;
    const float trasero = asfalto ? agarre_trasero_asfalto : agarre_trasero_superficies_sueltas;
    // Coasting weakens the tail on loose ground only. A rear share of 0.9 with a coasting factor
    // of 0.5 gives 0.45 there, while on asphalt the pedal makes no difference.
    const float trasero_ahora =
        asfalto || !sin_gas_ ? trasero : trasero * agarre_trasero_sin_gas_superficies_sueltas;
    const float delantero = asfalto ? 1.0f : agarre_delantero_superficies_sueltas;
    // Uses the rear share before the coasting cut, so the reported value depends on the surface
    // alone and does not jump when the pedal is released.
    agarre_eje_mas_debil_ = std::min(trasero, delantero);
    for (engine::WheelCollider* rueda :
         {wheel_collider_trasero_derecho, wheel_collider_trasero_izquierdo}) {
        if (rueda != nullptr) {
            rueda->SetSidewaysGrip(trasero_ahora);
        }
    }
    for (engine::WheelCollider* rueda :
         {wheel_collider_delantero_derecho, wheel_collider_delantero_izquierdo}) {
        if (rueda != nullptr) {
            rueda->SetSidewaysGrip(delantero);
        }
    }
    traslado_peso_actual_ = asfalto ? traslado_peso_asfalto
                                    : traslado_peso_superficies_sueltas *
                                          factor_superficie_lateral * factor_superficie_lateral;
}

void ParametrosCoche::SetSinGas(bool sin_gas) {
    // Called every frame, so the wheels are rewritten only when the pedal state changes. The new
    // balance uses the surface last applied.
    if (sin_gas == sin_gas_) {
        return;
    }
    sin_gas_ = sin_gas;
    Equilibrio(superficie_actual_);
}

}  // namespace rally
