/*
 * Fills the whole screen in one pass when the scene begins, reading the selected category once so
 * that the title, the championship count and both tables of times agree. Names go through the
 * label lookup and times through the shared time formatter.
 */
#include "game/menus/EscenaLogrosYEstadisticas.h"

#include <string>

#include "game/results/ResultadosComunes.h"
#include "game/shell/Herramientas.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "game/texts/ComposicionTextos.h"

namespace rally {
namespace {

using VG = VariablesGlobales;
using R = ResultadosComunes;

}  // namespace

void EscenaLogrosYEstadisticas::OnBegin() {
    const Categoria categoria = VG::categoria_seleccionada;
    const std::string nombre_categoria(TextoCategoria(categoria));
    for (engine::Text* texto : guitext_categoria) {
        EscribirTexto(texto, nombre_categoria);
    }
    EscribirTexto(texto_datos_campeonatos_ganados,
                  std::to_string(VariablesGlobalesEstadisticas::GetCampeonatosGanados(categoria)));
    for (int i = 0; i < kLineasRallyCross; ++i) {
        EscribirTexto(array_nombres_etapas_RC[i],
                      R::Etiqueta(kPrefijoRallyCross + std::to_string(i + 1)));
        EscribirTexto(array_tiempos_etapas_RC[i],
                      Herramientas::FormatearTiempo(VG::GetRecordRallyCross(i, categoria)));
    }
    // One index picks both the short name and the record, so the text arrays must follow stage
    // order.
    for (int i = 0; i < VG::kNumeroEtapas; ++i) {
        EscribirTexto(array_nombres_etapas_WC[i],
                      R::Etiqueta(std::string(VG::array_nombres_cortos_etapas[i])));
        EscribirTexto(array_tiempos_etapas_WC[i],
                      Herramientas::FormatearTiempo(VG::GetRecordEtapa(i, categoria)));
    }
}

}  // namespace rally
