#pragma once

#include <algorithm>

#include "game/state/VariablesGlobales.h"

namespace resultados_prueba {

// Gives a driver `total` season points as a player could have scored them: at most a win's 25 a
// stage, from stage `primera` on.
inline void RepartirPuntos(int piloto, int total, int primera = 0) {
    for (int s = primera; s < rally::VariablesGlobales::kNumeroEtapas && total > 0; ++s) {
        const int puntos = std::min(total, 25);
        rally::VariablesGlobales::SetPuntuacion(piloto, s, puntos);
        total -= puntos;
    }
}

}  // namespace resultados_prueba
