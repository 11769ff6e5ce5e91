#pragma once

#include <string_view>

#include "game/state/Enumeraciones.h"

namespace rally {

// How a computer car's tyres follow the ground: the surface read from the tags under its front
// wheels, the stiffness each surface gives, and the friction state that decides when the wheels
// must be rewritten (only on a change of surface or of impact, never every frame).
class SuperficieIA {
  public:
    // Friction state: nothing applied yet, surface friction applied, no grip applied.
    static constexpr int kEstadoInicial = 100;
    static constexpr int kEstadoSuperficie = 0;
    static constexpr int kEstadoSinAgarre = 1;

    // What the wheels need this frame.
    enum class Cambio { ninguno, aplicar_superficie, quitar_agarre };

    struct Rigidez {
        float forward = 0.0f;
        float sideways = 0.0f;
    };

    // The surface when both front wheels stand on the same known tag; false (and `superficie`
    // untouched) for different tags or an unknown one.
    static bool SuperficieDeEtiquetas(std::string_view tag_derecha, std::string_view tag_izquierda,
                                      TipoSuperficie& superficie);

    // The stiffness pair for a surface from the base stiffnesses and the two slippery-surface
    // factors of the car.
    static Rigidez RigidezSuperficie(TipoSuperficie superficie, float forward_base,
                                     float sideways_base, float factor_frontal_deslizante,
                                     float factor_lateral_deslizante);

    // One step of the friction state: an impact of this car takes the grip away once; otherwise
    // a state other than surface friction, or a new surface, applies the surface (which becomes
    // the current one).
    static Cambio SiguienteCambio(int& estado, TipoSuperficie superficie,
                                  TipoSuperficie& superficie_actual, bool impacto_propio);
};

}  // namespace rally
