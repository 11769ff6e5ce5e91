#pragma once

#include "game/state/Enumeraciones.h"

namespace rally {

// Championships won per category, kept in the preferences store. A won A3 season opens A2, a won
// A2 season opens A1.
class VariablesGlobalesEstadisticas {
  public:
    VariablesGlobalesEstadisticas() = delete;

    // 0 until a season of that category has been won.
    static int GetCampeonatosGanados(Categoria categoria);
    static void SetCampeonatosGanados(Categoria categoria, int campeonatos);
};

}  // namespace rally
