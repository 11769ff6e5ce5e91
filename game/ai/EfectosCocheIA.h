#pragma once

#include "engine/core/SceneScript.h"
#include "engine/physics/WheelHit.h"
#include "game/ai/SuperficieIA.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace rally {

class Colisionador;
class ControlCocheIA;
class ParametrosCocheIA;

// The surface effects of a computer car: the ground shadow only while all four wheels touch the
// ground, the tyre grip of the surface under the front wheels, and no grip at all while the
// player's collision monitor reports that this car has just hit the player.
class EfectosCocheIA : public engine::SceneScript {
  public:
    static constexpr float kTiempoEntreComprobaciones = 0.5f;

    // Copied from the tuning record at the start.
    engine::WheelCollider* rueda_delantera_izquierda = nullptr;
    engine::WheelCollider* rueda_delantera_derecha = nullptr;
    engine::WheelCollider* rueda_trasera_izquierda = nullptr;
    engine::WheelCollider* rueda_trasera_derecha = nullptr;
    engine::WheelHit ground_hit_rueda_delantera_izquierda{};
    engine::WheelHit ground_hit_rueda_delantera_derecha{};
    engine::WheelHit ground_hit_rueda_trasera_izquierda{};
    engine::WheelHit ground_hit_rueda_trasera_derecha{};
    // 100: nothing applied yet, 0: surface friction applied, 1: no grip applied.
    int estado_parametros_wheel_colider_actual = SuperficieIA::kEstadoInicial;
    float tiempo_ejecucion_bloque_codigo = 0.0f;
    TipoSuperficie superficie = TipoSuperficie::asfalto;
    TipoSuperficie superficie_actual = TipoSuperficie::asfalto;
    bool sobre_suelo = false;
    engine::SceneObject* player = nullptr;
    // Set on the template.
    engine::SceneObject* shadow = nullptr;
    ControlCocheIA* script_control_monoplaza_ia = nullptr;
    Colisionador* script_colisionador = nullptr;
    ParametrosCocheIA* script_parametros_coche_ia = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    // All four wheels on the ground, and the shadow with them.
    void ComprobarContactoSuperficie();
    // The surface under the front wheels and the grip that goes with it.
    void EfectosSuperficies();

  private:
    bool ImpactoPropio() const;
    // The surface under both front wheels, when they stand on the same known tag.
    void LeerSuperficie();
};

}  // namespace rally
