/*
 * Turns speeds, distances and local positions into gears, steering, drag and yes/no answers
 * without keeping state; the stopped time that VigilarParada updates belongs to the caller. Drag
 * is built in steps: ModificadorDivisorDrag adjusts the divisor, DragBase divides by it,
 * DragAproximacion gives a competing demand and DragFinal settles the result. Several tests are
 * written negated, as !(a >= b), so that NaN takes the fallback branch.
 */
#include "game/ai/ConduccionIA.h"

#include <algorithm>
#include <cmath>

#include "game/ai/ControlCocheIA.h"

namespace rally {

// The end speeds must ascend, because counting stops at the first one not reached: with ends 40,
// 70 and 100, 70 km/h gives gear 2. The result can equal the number of ends, so a gear table needs
// one entry more.
int ConduccionIA::Marcha(float velocidad_km_h, std::span<const float> fin_marchas) {
    int marcha = 0;
    for (float fin : fin_marchas) {
        if (!(velocidad_km_h >= fin)) {
            break;
        }
        ++marcha;
    }
    return marcha;
}

float ConduccionIA::DistanciaDeteccionColision(float velocidad) {
    if (!std::isfinite(velocidad)) {
        return kDistanciaDeteccionMinima;
    }
    return std::clamp(velocidad + 2.0f, kDistanciaDeteccionMinima, kDistanciaDeteccionMaxima);
}

engine::Vec3 ConduccionIA::DesplazamientoCarril(int carril) {
    if (carril == 1) {
        return engine::Vec3(0.0f);
    }
    return {carril == 0 ? -kAnchoCarril : kAnchoCarril, 0.0f, 0.0f};
}

float ConduccionIA::InputGiro(const engine::Vec3& objetivo_local, bool maniobrar) {
    if (maniobrar) {
        // Turning towards the side the target lies on brings it ahead soonest.
        return objetivo_local.x < 0.0f ? -ControlCocheIA::input_giro_maniobra
                                       : ControlCocheIA::input_giro_maniobra;
    }
    const float longitud = glm::length(objetivo_local);
    // A target on the car itself (or a broken one) gives no direction to steer to.
    if (!(longitud > 0.0f) || !std::isfinite(longitud)) {
        return 0.0f;
    }
    // A target 3 to the right and 4 ahead gives 3 / 5 = 0.6.
    return objetivo_local.x / longitud;
}

bool ConduccionIA::Frenar(bool punto_frenada, float distancia, float velocidad) {
    return punto_frenada && distancia < ControlCocheIA::distancia_frenada &&
           velocidad > ControlCocheIA::velocidad_minima_frenada;
}

float ConduccionIA::ModificadorDivisorDrag(float velocidad, float z_player) {
    const bool lejos =
        z_player > kDistanciaMinimaModificador || z_player < -kDistanciaMinimaModificador;
    if (!(velocidad > kVelocidadMinimaModificador) || !lejos) {
        return 0.0f;
    }
    // A player 40 ahead adds 40 to the divisor and so lowers the drag; one 40 behind takes 40 off
    // and raises it.
    return std::clamp(z_player, -kModificadorMaximo, kModificadorMaximo);
}

float ConduccionIA::DragAproximacion(float distancia_al_player, bool player_delante,
                                     float diferencia_velocidad,
                                     const engine::Vec3& relativa_player) {
    const float a = diferencia_velocidad;
    float demanda = 0.0f;
    if (distancia_al_player < 5.0f && player_delante) {
        demanda = 5.0f;
    } else if (distancia_al_player < 8.0f) {
        demanda = player_delante && a > 0.0f ? a + 1.0f : 0.0f;
    }
    // Tested last, this rule replaces any demand chosen above: closing by 2 at distance 10 gives
    // (2 + 3) / 10 = 0.5.
    const bool en_su_carril =
        relativa_player.x > -5.0f && relativa_player.x < 5.0f && relativa_player.z > 0.0f;
    if (en_su_carril && a > 0.0f && distancia_al_player < 20.0f) {
        // At distance 0 the quotient is infinite and the limit holds it at the top.
        demanda = std::clamp((a + 3.0f) / distancia_al_player, 0.01f, 1.5f);
    }
    return demanda;
}

float ConduccionIA::DragBase(float velocidad, float divisor_drag, float modificador) {
    // Divisors come from race setup (well above the catch-up term); a divisor that the term
    // would bring to zero or below is held at 1 rather than giving an infinite or negative drag.
    const float divisor = std::max(divisor_drag + modificador, 1.0f);
    return velocidad / divisor;
}

float ConduccionIA::DragFinal(float drag_base, bool frenar, float demanda_aproximacion) {
    float drag = drag_base;
    // Braking replaces the base drag even where that is higher, while an approach demand can only
    // raise it.
    if (frenar) {
        drag = ControlCocheIA::drag_frenada;
    } else if (demanda_aproximacion > 0.0f && demanda_aproximacion > drag) {
        drag = demanda_aproximacion;
    }
    if (!(drag >= kMinimoDragCoches)) {
        drag = kMinimoDragCoches;
    }
    return drag;
}

bool ConduccionIA::VigilarParada(float& tiempo_parado, float velocidad, float dt,
                                 float distancia_al_player, bool volcado) {
    const float rapidez = std::fabs(velocidad);
    if (rapidez < kVelocidadParado) {
        tiempo_parado += dt;
    }
    // Between the two speeds the time neither grows nor restarts, so a car that creeps and stops
    // again keeps adding up.
    if (rapidez > kVelocidadEnMarcha) {
        tiempo_parado = 0.0f;
        return false;
    }
    // With the player 50 away, an upright car waits for more than 8 seconds; overturned, or with
    // the player 500 away, just over 4 are enough.
    const bool sin_salida = volcado || tiempo_parado > kTiempoParadoSinSalida;
    if (tiempo_parado > kTiempoParadoMaximo &&
        (sin_salida || distancia_al_player > kDistanciaRecolocacion)) {
        tiempo_parado = 0.0f;
        return true;
    }
    return false;
}

}  // namespace rally
