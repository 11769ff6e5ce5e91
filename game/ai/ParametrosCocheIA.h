#pragma once

#include <array>

#include "engine/core/SceneScript.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/SuspensionSpring.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class RigidBody;
class WheelCollider;
}  // namespace engine

namespace rally {

class CurvaDeFriccion;

// The tuning record of a computer car: it sets up the body and the wheels when the car is
// created (centre of mass, base tyre friction, suspension) and rescales the wheels' grip when
// the surface effects report a new surface or an impact with the player.
class ParametrosCocheIA : public engine::SceneScript {
  public:
    // What EstablecerParametrosWheelColliders is asked to do.
    static constexpr int kEfectoSuperficie = 0;
    static constexpr int kEfectoSinAgarre = 1;

    // Set on the template.
    engine::WheelCollider* wheel_collider_delantero_derecho = nullptr;
    engine::WheelCollider* wheel_collider_delantero_izquierdo = nullptr;
    engine::WheelCollider* wheel_collider_trasero_derecho = nullptr;
    engine::WheelCollider* wheel_collider_trasero_izquierdo = nullptr;
    // Front right, front left, rear right, rear left.
    std::array<engine::WheelCollider*, 4> array_wheel_colliders{};
    // Stiffness factors on the slippery ground beside the road.
    float factor_stiffness_friccion_lateral_superficies_deslizantes = 1.0f;
    float factor_stiffness_friccion_frontal_superficies_deslizantes = 1.0f;
    float sideways_slip_minimo_derrape = 0.0f;
    float altura_suspension = 0.2f;
    float suspension_damper = 0.0f;
    engine::SuspensionSpring suspension_spring{0.0f, 0.0f, 0.0f};
    // Height of the body's centre of mass in the body's frame.
    float altura_centro_de_masa = 0.0f;
    engine::RigidBody* rigidbody_car = nullptr;
    engine::FrictionCurve curva_friccion_aux{};
    CurvaDeFriccion* curva_de_friccion = nullptr;

    void OnCreate() override;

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
    float GetSidewaysSlipMinimoDerrape() const { return sideways_slip_minimo_derrape; }

    // Base friction, suspension travel and spring of the four wheels.
    void ParametrosInicialesWheelColliders();
    // The base curves again with these two stiffnesses.
    void ActualizarCurvaDefriccion(float stiffness_factor_forward_modificado,
                                   float stiffness_factor_sideways_modificado);
    // Effect 0: the surface's stiffness; effect 1: no grip; any other: no change.
    void EstablecerParametrosWheelColliders(int efecto, TipoSuperficie superficie);
};

}  // namespace rally
