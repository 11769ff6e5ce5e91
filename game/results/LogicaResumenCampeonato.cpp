/*
 * Fills the end-of-season screen in one pass: won or lost, the points of each stage, then the
 * final place. The win comes from a global flag that is used up by reading it, while the points
 * and the place come from the stored season, where driver 0 is the player.
 */
#include "game/results/LogicaResumenCampeonato.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/texts/ComposicionTextos.h"

namespace rally {
namespace {

using VG = VariablesGlobales;
using R = ResultadosComunes;

void MostrarTexto(engine::Text* texto, bool visible) {
    if (texto != nullptr) {
        Herramientas::Mostrar(&texto->Object(), visible);
    }
}

}  // namespace

// Sorted ascending, the first total equal to the player's marks the worst shared place. With one
// driver on 55, the player and a rival on 40 and nine below, that index is 9, and 12 - 1 - 9 gives
// 2, shown as third. The search cannot fail, since the player's total is in the copy.
int LogicaResumenCampeonato::PosicionFinal(const std::array<int, VG::kNumeroPilotos>& totales) {
    std::array<int, VG::kNumeroPilotos> ordenados = totales;
    std::sort(ordenados.begin(), ordenados.end());
    const auto primero_igual = std::find(ordenados.begin(), ordenados.end(), totales[0]);
    return VG::kNumeroPilotos - 1 - static_cast<int>(primero_igual - ordenados.begin());
}

void LogicaResumenCampeonato::OnBegin() {
    MostrarResultado();
    MostrarEtapas();
    MostrarPosicion();
}

void LogicaResumenCampeonato::MostrarResultado() {
    // Copied before it is cleared, so a later opening does not show this win again unless the flag
    // has been set anew.
    const bool ganado = VG::campeonato_ganado;
    VG::campeonato_ganado = false;
    Herramientas::Mostrar(trofeo, ganado);
    MostrarTexto(texto_campeonato_ganado, ganado);
    MostrarTexto(texto_campeonato_perdido, !ganado);
}

void LogicaResumenCampeonato::MostrarEtapas() {
    // Limits the loop to the stages that exist; the list of names may be shorter still and is
    // checked on its own.
    const size_t lineas = std::min<size_t>(array_guitext_puntos_etapas.size(), VG::kNumeroEtapas);
    for (size_t i = 0; i < lineas; ++i) {
        if (i < array_guitext_nombres_etapas.size()) {
            EscribirTexto(array_guitext_nombres_etapas[i],
                          R::Etiqueta(std::string(VG::array_nombres_cortos_etapas[i])));
        }
        EscribirTexto(array_guitext_puntos_etapas[i],
                      std::to_string(VG::GetPuntuacion(0, static_cast<int>(i))));
    }
}

void LogicaResumenCampeonato::MostrarPosicion() {
    matriz_puntuaciones = R::LeerPuntuaciones();
    array_puntuaciones_totales = R::SumarTotales(matriz_puntuaciones);
    // A copy is sorted because PosicionFinal needs the totals in driver order.
    array_puntos_totales = array_puntuaciones_totales;
    std::sort(array_puntos_totales.begin(), array_puntos_totales.end());
    EscribirTexto(guitext_posicion_final_campeonato,
                  R::Puesto(PosicionFinal(array_puntuaciones_totales)));
}

}  // namespace rally
