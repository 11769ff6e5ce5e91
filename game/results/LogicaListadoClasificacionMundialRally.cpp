/*
 * Builds the season standings table when the scene is created. OnCreate collects the text cells of
 * the rows, makes one element per driver from the saved points, sorts the elements by total,
 * writes them into the cells and finally marks the player's row. Sorting loses the driver index,
 * so the player is recognised afterwards by a name with codigo_comprobador appended; that makes
 * the order of the last steps binding.
 */
#include "game/results/LogicaListadoClasificacionMundialRally.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/results/ResultadosComunes.h"
#include "game/texts/ComposicionTextos.h"

namespace rally {
namespace {

using VG = VariablesGlobales;
using R = ResultadosComunes;

}  // namespace

// Formats all the numbers once, so that Rellenar only has to copy strings into cells.
LogicaListadoClasificacionMundialRally::ElementoListadoClasificacion::ElementoListadoClasificacion(
    std::string n, const std::array<int, VariablesGlobales::kNumeroEtapas>& arr_p, int p_total)
    : nombre(std::move(n)),
      array_puntuaciones(arr_p),
      puntuacion_total(p_total),
      puntuacion_total_texto(std::to_string(p_total)) {
    for (size_t s = 0; s < array_puntuaciones.size(); ++s) {
        array_puntuaciones_texto[s] = std::to_string(array_puntuaciones[s]);
    }
}

void LogicaListadoClasificacionMundialRally::OnCreate() {
    nombre_piloto_player = VG::GetNombresPilotos(0);
    TomarTextosFilas();
    CrearElementos();
    Ordenar(array_elementos_listado);
    Rellenar();
    MarcarFilaPlayer();
}

// The cells are the children of each row object, taken in order: name, one per stage, and the
// total at kColumnas - 1. A null row keeps its initial entry, so indices still match array_filas,
// and a row with fewer children fills only the columns it has.
void LogicaListadoClasificacionMundialRally::TomarTextosFilas() {
    matriz_textos_filas.assign(array_filas.size(), {});
    for (size_t i = 0; i < array_filas.size(); ++i) {
        if (array_filas[i] == nullptr) {
            continue;
        }
        const engine::SceneObject& fila = array_filas[i]->Object();
        const int columnas = std::min(kColumnas, fila.ChildCount());
        for (int c = 0; c < columnas; ++c) {
            matriz_textos_filas[i][c] = fila.Child(c)->GetComponent<engine::Text>();
        }
    }
}

void LogicaListadoClasificacionMundialRally::CrearElementos() {
    matriz_puntuaciones = R::LeerPuntuaciones();
    array_puntuaciones_totales = R::SumarTotales(matriz_puntuaciones);
    array_elementos_listado.clear();
    for (int d = 0; d < VG::kNumeroPilotos; ++d) {
        array_puntuaciones_fila = matriz_puntuaciones[d];
        // Only the player's name gets the suffix, which MarcarFilaPlayer looks for and then
        // removes from the screen.
        const std::string nombre =
            d == 0 ? nombre_piloto_player + codigo_comprobador : VG::GetNombresPilotos(d);
        array_elementos_listado.emplace_back(nombre, array_puntuaciones_fila,
                                             array_puntuaciones_totales[d]);
    }
}

// Highest total first. Drivers 0, 1 and 2 on 40, 55 and 40 points end in the order 1, 2, 0, so the
// player, driver 0, stands below anyone level on points.
void LogicaListadoClasificacionMundialRally::Ordenar(
    std::vector<ElementoListadoClasificacion>& elementos) {
    const size_t n = elementos.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Equal totals are exchanged too: of two drivers level on points, the later one in
            // the driver list ends higher.
            if (elementos[j].puntuacion_total >= elementos[i].puntuacion_total) {
                std::swap(elementos[i], elementos[j]);
            }
        }
    }
}

void LogicaListadoClasificacionMundialRally::Rellenar() {
    // With fewer rows than drivers, the lowest-placed drivers are left out.
    const size_t filas = std::min(matriz_textos_filas.size(), array_elementos_listado.size());
    for (size_t r = 0; r < filas; ++r) {
        const ElementoListadoClasificacion& e = array_elementos_listado[r];
        auto& textos = matriz_textos_filas[r];
        EscribirTexto(textos[0], e.nombre);
        for (int s = 0; s < VG::kNumeroEtapas; ++s) {
            EscribirTexto(textos[s + 1], e.array_puntuaciones_texto[s]);
        }
        EscribirTexto(textos[kColumnas - 1], e.puntuacion_total_texto);
    }
}

// Must follow Rellenar, which writes the player's name with the suffix still on it; here the cell
// is overwritten with the plain name and the row is tinted. Indexing array_filas by r is in range
// because matriz_textos_filas was given the same size.
void LogicaListadoClasificacionMundialRally::MarcarFilaPlayer() {
    const std::string marcado = nombre_piloto_player + codigo_comprobador;
    const size_t filas = std::min(matriz_textos_filas.size(), array_elementos_listado.size());
    for (size_t r = 0; r < filas; ++r) {
        if (array_elementos_listado[r].nombre != marcado) {
            continue;
        }
        EscribirTexto(matriz_textos_filas[r][0], nombre_piloto_player);
        if (array_filas[r] != nullptr) {
            array_filas[r]->SetColor(color_casilla_player);
        }
    }
}

}  // namespace rally
