#pragma once

#include <array>
#include <vector>

#include "engine/core/SceneScript.h"
#include "game/state/VariablesGlobales.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

// The end of a season: the trophy and a congratulation or a consolation, the player's points on
// each stage and the player's final place in the season table. Only reads the season.
class LogicaResumenCampeonato : public engine::SceneScript {
  public:
    // Set in the scene.
    engine::SceneObject* trofeo = nullptr;
    engine::Text* texto_campeonato_ganado = nullptr;
    engine::Text* texto_campeonato_perdido = nullptr;
    engine::Text* guitext_posicion_final_campeonato = nullptr;
    std::vector<engine::Text*> array_guitext_nombres_etapas;
    std::vector<engine::Text*> array_guitext_puntos_etapas;

    std::array<std::array<int, VariablesGlobales::kNumeroEtapas>, VariablesGlobales::kNumeroPilotos>
        matriz_puntuaciones{};
    std::array<int, VariablesGlobales::kNumeroPilotos> array_puntuaciones_totales{};
    std::array<int, VariablesGlobales::kNumeroPilotos> array_puntos_totales{};

    void OnBegin() override;

    // The player's 0-based final place from the season totals (driver 0 is the player): drivers
    // level with the player push the player to the worst of their shared places.
    static int PosicionFinal(const std::array<int, VariablesGlobales::kNumeroPilotos>& totales);

  private:
    void MostrarResultado();
    void MostrarEtapas();
    void MostrarPosicion();
};

}  // namespace rally
