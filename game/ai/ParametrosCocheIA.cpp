/*
 * At creation the centre of mass, the wheel friction and the suspension are set from this record;
 * later calls rewrite friction only. Friction is written through CurvaDeFriccion::AplicarARuedas
 * with a forward and a sideways stiffness, which SuperficieIA computes for a surface and which are
 * zero for no grip. OnCreate has to fill array_wheel_colliders before the set-up, since that and
 * the later grip changes work on the array and not on the four separate wheel fields.
 */
#include "game/ai/ParametrosCocheIA.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/ai/SuperficieIA.h"
#include "game/vehicle/CurvaDeFriccion.h"

namespace rally {

void ParametrosCocheIA::OnCreate() {
    rigidbody_car = GetComponent<engine::RigidBody>();
    if (rigidbody_car != nullptr) {
        // Only y is replaced; x and z keep the values the body already had, so the balance front
        // to rear and side to side stays.
        engine::Vec3 centro = rigidbody_car->CenterOfMass();
        centro.y = altura_centro_de_masa;
        rigidbody_car->SetCenterOfMass(centro);
    }
    array_wheel_colliders = {wheel_collider_delantero_derecho, wheel_collider_delantero_izquierdo,
                             wheel_collider_trasero_derecho, wheel_collider_trasero_izquierdo};
    curva_friccion_aux = engine::FrictionCurve{};
    // A pointer that is already set is kept; the component on this object is only the fallback.
    if (curva_de_friccion == nullptr) {
        curva_de_friccion = GetComponent<CurvaDeFriccion>();
    }
    const bool falta_rueda =
        std::any_of(array_wheel_colliders.begin(), array_wheel_colliders.end(),
                    [](const engine::WheelCollider* r) { return r == nullptr; });
    if (falta_rueda || curva_de_friccion == nullptr || rigidbody_car == nullptr) {
        engine::Log::Warning("Computer car '" + Object().Name() +
                             "' lacks its body, a wheel or its friction curves; what it lacks "
                             "is left out of its set-up");
    }
    ParametrosInicialesWheelColliders();
}

void ParametrosCocheIA::ParametrosInicialesWheelColliders() {
    if (curva_de_friccion != nullptr) {
        curva_de_friccion->AplicarARuedas(array_wheel_colliders,
                                          curva_de_friccion->forward_friction_stiffness_factor,
                                          curva_de_friccion->sideways_friction_stiffness_factor);
    }
    for (engine::WheelCollider* rueda : array_wheel_colliders) {
        if (rueda != nullptr) {
            rueda->SetSuspensionDistance(altura_suspension);
        }
    }
    // Every wheel gets the front right wheel's spring rate and rest point with this car's damper.
    suspension_spring = engine::SuspensionSpring{0.0f, 0.0f, 0.0f};
    // The front right wheel is the source of the spring values. Without it the other wheels keep
    // their own springs, though their friction and suspension distance have been set by now.
    if (array_wheel_colliders[0] == nullptr) {
        return;
    }
    const engine::SuspensionSpring plantilla = array_wheel_colliders[0]->SuspensionSpring();
    suspension_spring.spring = plantilla.spring;
    suspension_spring.target_position = plantilla.target_position;
    suspension_spring.damper = suspension_damper;
    for (engine::WheelCollider* rueda : array_wheel_colliders) {
        if (rueda != nullptr) {
            rueda->SetSuspensionSpring(suspension_spring);
        }
    }
}

void ParametrosCocheIA::ActualizarCurvaDefriccion(float stiffness_factor_forward_modificado,
                                                  float stiffness_factor_sideways_modificado) {
    if (curva_de_friccion == nullptr) {
        return;
    }
    curva_de_friccion->AplicarARuedas(array_wheel_colliders, stiffness_factor_forward_modificado,
                                      stiffness_factor_sideways_modificado);
}

void ParametrosCocheIA::EstablecerParametrosWheelColliders(int efecto, TipoSuperficie superficie) {
    if (efecto == kEfectoSinAgarre) {
        ActualizarCurvaDefriccion(0.0f, 0.0f);
        return;
    }
    if (efecto != kEfectoSuperficie || curva_de_friccion == nullptr) {
        return;
    }
    // The factors multiply the base stiffness fields and not the pair last applied, so surface
    // changes do not compound. With bases 1.0 and 2.0, asfalto gives 1.0 and 2.2, and a later
    // nieve gives 1.0 and 1.4, not 1.54.
    const SuperficieIA::Rigidez rigidez = SuperficieIA::RigidezSuperficie(
        superficie, curva_de_friccion->forward_friction_stiffness_factor,
        curva_de_friccion->sideways_friction_stiffness_factor,
        factor_stiffness_friccion_frontal_superficies_deslizantes,
        factor_stiffness_friccion_lateral_superficies_deslizantes);
    ActualizarCurvaDefriccion(rigidez.forward, rigidez.sideways);
}

}  // namespace rally
