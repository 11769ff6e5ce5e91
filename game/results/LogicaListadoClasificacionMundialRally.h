#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"
#include "game/state/VariablesGlobales.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace rally {

// The season table of the selected category: one row per driver with his name, his points on
// each of the 24 stages and his total, best total first, the player's row tinted. Built when the
// scene is created; the store is only read.
class LogicaListadoClasificacionMundialRally : public engine::SceneScript {
  public:
    // Name, 24 stages, total.
    static constexpr int kColumnas = VariablesGlobales::kNumeroEtapas + 2;

    // One driver's line of the table.
    struct ElementoListadoClasificacion {
        ElementoListadoClasificacion(std::string n,
                                     const std::array<int, VariablesGlobales::kNumeroEtapas>& arr_p,
                                     int p_total);

        std::string nombre;
        std::array<int, VariablesGlobales::kNumeroEtapas> array_puntuaciones{};
        std::array<std::string, VariablesGlobales::kNumeroEtapas> array_puntuaciones_texto;
        int puntuacion_total = 0;
        std::string puntuacion_total_texto;
        int indice = 0;
    };

    // Set in the scene: one background image per displayed row, top row first; a row's first 26
    // children carry its texts, in column order.
    std::vector<engine::Image*> array_filas;
    engine::Color color_casilla_player{1.0f, 0.85f, 0.3f, 1.0f};

    std::vector<std::array<engine::Text*, kColumnas>> matriz_textos_filas;
    std::array<std::array<int, VariablesGlobales::kNumeroEtapas>, VariablesGlobales::kNumeroPilotos>
        matriz_puntuaciones{};
    std::array<int, VariablesGlobales::kNumeroPilotos> array_puntuaciones_totales{};
    std::array<int, VariablesGlobales::kNumeroEtapas> array_puntuaciones_fila{};
    std::vector<ElementoListadoClasificacion> array_elementos_listado;
    std::string nombre_piloto_player;
    // Appended to the player's name in the table being built (never in the store), so the
    // player's row is found even when a computer driver has the same name.
    const std::string codigo_comprobador = "665544";

    void OnCreate() override;

    // The rows in table order: descending total, equal totals in descending driver index.
    static void Ordenar(std::vector<ElementoListadoClasificacion>& elementos);

  private:
    void TomarTextosFilas();
    void CrearElementos();
    void Rellenar();
    void MarcarFilaPlayer();
};

}  // namespace rally
