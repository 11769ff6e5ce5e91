/*
 * Gathers the season's points into a driver-by-stage table, adds them up per driver, and supplies
 * the time check and caption formats that the result screens use.
 */
#include "game/results/ResultadosComunes.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace rally {

ResultadosComunes::Puntuaciones ResultadosComunes::LeerPuntuaciones() {
    Puntuaciones puntuaciones{};
    for (int d = 0; d < VariablesGlobales::kNumeroPilotos; ++d) {
        for (int s = 0; s < VariablesGlobales::kNumeroEtapas; ++s) {
            puntuaciones[d][s] = VariablesGlobales::GetPuntuacion(d, s);
        }
    }
    return puntuaciones;
}

ResultadosComunes::Totales ResultadosComunes::SumarTotales(const Puntuaciones& puntuaciones) {
    Totales totales{};
    for (int d = 0; d < VariablesGlobales::kNumeroPilotos; ++d) {
        for (int puntos : puntuaciones[d]) {
            totales[d] += puntos;
        }
    }
    return totales;
}

// NaN already fails the comparison with zero; isfinite is there to turn away infinity, which would
// pass it.
bool ResultadosComunes::TiempoValido() {
    return !VariablesGlobales::abandonar_carrera && VariablesGlobales::tiempo_rally > 0.0f &&
           std::isfinite(VariablesGlobales::tiempo_rally);
}

std::string ResultadosComunes::Etiqueta(const std::string& texto) {
    return texto + ": ";
}

// The suffix is fixed, so first place reads "1º".
std::string ResultadosComunes::Puesto(int posicion) {
    return std::to_string(posicion + 1) + "º";
}

}  // namespace rally
