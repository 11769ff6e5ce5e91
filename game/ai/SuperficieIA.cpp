/*
 * Reads the ground from two wheel tags, turns a surface into a stiffness pair, and decides when
 * the wheels need rewriting. Nothing is stored here: the caller owns the friction state and the
 * current surface, and SiguienteCambio updates them through references.
 */
#include "game/ai/SuperficieIA.h"
#include "game/names/Nombres.h"

namespace rally {

bool SuperficieIA::SuperficieDeEtiquetas(std::string_view tag_derecha,
                                         std::string_view tag_izquierda,
                                         TipoSuperficie& superficie) {
    if (tag_derecha != tag_izquierda) {
        return false;
    }
    if (tag_derecha == nombres::kBaseTierra) {
        superficie = TipoSuperficie::base_tierra;
    } else if (tag_derecha == nombres::kBaseNieve) {
        superficie = TipoSuperficie::base_nieve;
    } else if (tag_derecha == nombres::kTierra) {
        superficie = TipoSuperficie::tierra;
    } else if (tag_derecha == nombres::kAsfalto) {
        superficie = TipoSuperficie::asfalto;
    } else if (tag_derecha == nombres::kNieve) {
        superficie = TipoSuperficie::nieve;
    } else {
        return false;
    }
    return true;
}

SuperficieIA::Rigidez SuperficieIA::RigidezSuperficie(TipoSuperficie superficie, float forward_base,
                                                      float sideways_base,
                                                      float factor_frontal_deslizante,
                                                      float factor_lateral_deslizante) {
    switch (superficie) {
        case TipoSuperficie::asfalto:
            // Only the sideways grip differs among the three road surfaces: a base of 2.0 becomes
            // 2.2 on asfalto, 2.0 on tierra and 1.4 on nieve.
            return {forward_base, sideways_base * 1.1f};
        case TipoSuperficie::tierra:
            return {forward_base, sideways_base};
        case TipoSuperficie::nieve:
            return {forward_base, sideways_base * 0.7f};
        // base_tierra and base_nieve have no case of their own and take the car's slippery factors
        // here.
        default:
            return {forward_base * factor_frontal_deslizante,
                    sideways_base * factor_lateral_deslizante};
    }
}

SuperficieIA::Cambio SuperficieIA::SiguienteCambio(int& estado, TipoSuperficie superficie,
                                                   TipoSuperficie& superficie_actual,
                                                   bool impacto_propio) {
    // Impact outranks surface. superficie_actual stays untouched, but the changed state makes the
    // first step after the impact apply the surface again, even on the same ground.
    if (impacto_propio) {
        if (estado == kEstadoSinAgarre) {
            return Cambio::ninguno;
        }
        estado = kEstadoSinAgarre;
        return Cambio::quitar_agarre;
    }
    // Testing the state as well lets the first step, from 100, apply a surface equal to the
    // initial one.
    if (estado != kEstadoSuperficie || superficie != superficie_actual) {
        superficie_actual = superficie;
        estado = kEstadoSuperficie;
        return Cambio::aplicar_superficie;
    }
    return Cambio::ninguno;
}

}  // namespace rally
