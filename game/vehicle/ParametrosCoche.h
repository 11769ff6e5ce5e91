#pragma once

#include <array>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/SuspensionSpring.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/Enumeraciones.h"
#include "game/vehicle/ReglajesCoche.h"

namespace engine {
class WheelCollider;
}

namespace rally {

class CurvaDeFriccion;

// The tuning record of the player's car: what is particular to the car (steering, suspension,
// centre of mass, gear ratios, base tyre friction, drift threshold) and the two driving settings
// the player chooses in the pause menu. It also owns the four wheels' tyre friction: the base
// curves at creation, rescaled by surface whenever the surface effects report one.
class ParametrosCoche : public engine::SceneScript {
  public:
    // Driven wheels; descriptive only: the controller drives all four.
    TipoTraccion tipo_traccion = TipoTraccion::Total;
    // Brake strength: the pause menu offers 2, 2.5 and 3; half of it is the body's drag while
    // braking.
    float input_frenos = ClavesPreferencias::kAjustesInputFrenosInicial;
    // Steering sensitivity: the pause menu offers 1, 1.5 and 2; steering input per second on
    // the buttons and the wheel, and the gain on the tilt.
    float sensibilidad_controles = ClavesPreferencias::kSensibilidadControlesInicial;
    // Steering assist: stored and reported; no driving depends on it.
    bool ayuda_direccion = true;
    // Template values.
    int angulo_giro = 30;
    int velocidad_comienzo_reduccion_giro = 10;
    float divisor_enderezar_direccion = 4.0f;
    float centro_de_masa = 0.0f;
    float altura_suspension = 0.2f;
    float suspension_damper = 4500.0f;
    engine::SuspensionSpring suspension_spring{0.0f, 0.0f, 0.0f};
    float factor_superficie_frontal = 1.0f;
    float factor_superficie_lateral = 1.0f;
    float factor_stiffness_friccion_lateral_superficies_deslizantes = 0.8f;
    float factor_stiffness_friccion_frontal_superficies_deslizantes = 0.8f;
    float sideways_slip_minimo_derrape = 0.2f;
    // The rear tyres' share of the sideways grip, on asphalt and on loose ground (dirt, snow
    // and the base surfaces). Below 1 on loose ground the tail lets go before the nose: a lift
    // or a stab of the brake in a bend swings the car into a slide that the throttle holds.
    float agarre_trasero_asfalto = 1.0f;
    float agarre_trasero_superficies_sueltas = 1.0f;
    // The front tyres' share on loose ground: a nose that bites while the tail lets go.
    float agarre_delantero_superficies_sueltas = 1.0f;
    // What is left of the rear tyres' share on loose ground while the car coasts (no pedal):
    // the weight leaves the tail, so lifting in a bend swings it out while the driven car under
    // throttle holds its line.
    float agarre_trasero_sin_gas_superficies_sueltas = 1.0f;
    // How much of the body's drag acts through the tyres off the accelerator (m/s² at most):
    // lifting off then shifts weight onto the nose. On loose ground it is scaled by the square of
    // the surface's sideways factor, so snow and the base surfaces, which grip less, tip the car
    // less.
    float traslado_peso_asfalto = 0.0f;
    float traslado_peso_superficies_sueltas = 0.0f;
    // Ratio of each gear 0 to 5.
    std::vector<float> array_gear_ratio = {4.0f, 3.0f, 2.4f, 2.0f, 1.7f, 1.5f};
    // The shared gear table of ReglajesCoche (km/h), not a copy.
    const std::array<float, ReglajesCoche::kNumeroReglajes>* array_velocidad_maxima_marchas =
        nullptr;
    engine::WheelCollider* wheel_collider_delantero_derecho = nullptr;
    engine::WheelCollider* wheel_collider_delantero_izquierdo = nullptr;
    engine::WheelCollider* wheel_collider_trasero_derecho = nullptr;
    engine::WheelCollider* wheel_collider_trasero_izquierdo = nullptr;
    // Front right, front left, rear right, rear left.
    std::array<engine::WheelCollider*, 4> array_wheel_colliders{};
    engine::FrictionCurve curva_friccion_aux;
    CurvaDeFriccion* curva_de_friccion = nullptr;

    void OnCreate() override;

    float GetInputFrenos() const { return input_frenos; }
    float GetSensibilidadControles() const { return sensibilidad_controles; }
    bool GetAyudaDireccion() const { return ayuda_direccion; }
    // Each setting is saved at once, so it holds for the rest of the race and every later one.
    void SetInputFrenos(float i);
    void SetSensibilidadControles(float s);
    void SetAyudaDireccion(bool b);

    int GetAnguloGiro() const { return angulo_giro; }
    int GetVelocidadComienzoReduccionGiro() const { return velocidad_comienzo_reduccion_giro; }
    float GetDivisorEnderezarDireccion() const { return divisor_enderezar_direccion; }
    float GetSidewaysSlipMinimoDerrape() const { return sideways_slip_minimo_derrape; }
    // The share of the sideways grip of the axle that holds less, on the surface last applied.
    float GetAgarreEjeMasDebil() const { return agarre_eje_mas_debil_; }
    // How much of the drag acts through the tyres off the accelerator on that surface, m/s².
    float GetTrasladoPesoActual() const { return traslado_peso_actual_; }
    engine::WheelCollider* GetWheelColliderDelanteroDerecho() const {
        return wheel_collider_delantero_derecho;
    }
    engine::WheelCollider* GetWheelColliderDelanteroIzquierdo() const {
        return wheel_collider_delantero_izquierdo;
    }
    engine::WheelCollider* GetWheelColliderTraseroDerecho() const {
        return wheel_collider_trasero_derecho;
    }
    engine::WheelCollider* GetWheelColliderTraseroIzquierdo() const {
        return wheel_collider_trasero_izquierdo;
    }

    // Ratio of gear `m`; a gear the template has no ratio for logs once and counts as 1.
    float GetGearRatio(int m) const;
    // Road speed in km/h at which gear `m` ends (0 to 5).
    float GetVelocidadMaximaMarcha(int m) const;

    // Base friction, suspension travel and spring on the four wheels.
    void ParametrosInicialesWheelColliders();
    // Chooses the tyre stiffness for a surface and applies it: with `efecto` 0 by the surface,
    // otherwise the sideways grip nearly gone.
    void EstablecerParametrosWheelColliders(int efecto, TipoSuperficie superficie);
    // The driving controller tells whether the car coasts with no pedal pressed, every frame.
    void SetSinGas(bool sin_gas);

  private:
    void Equilibrio(TipoSuperficie superficie);
    void ActualizarCurvaDefriccion(float stiffness_factor_forward_modificado,
                                   float stiffness_factor_sideways_modificado);
    void LeerAjustesGuardados();
    void ColocarCentroDeMasa();

    mutable bool marcha_invalida_avisada_ = false;
    float agarre_eje_mas_debil_ = 1.0f;
    float traslado_peso_actual_ = 0.0f;
    TipoSuperficie superficie_actual_ = TipoSuperficie::asfalto;
    bool sin_gas_ = false;
};

}  // namespace rally
