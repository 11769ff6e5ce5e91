#pragma once

#include <array>
#include <string>

#include "game/state/VariablesGlobales.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace rally {

// What the result and menu screens share: showing objects that the scene may not have, the name of
// the click sound's object, the season's points of the selected category, and the composed
// captions ("Position: ", "3º").
class ResultadosComunes {
  public:
    ResultadosComunes() = delete;

    using Puntuaciones = std::array<std::array<int, VariablesGlobales::kNumeroEtapas>,
                                    VariablesGlobales::kNumeroPilotos>;
    using Totales = std::array<int, VariablesGlobales::kNumeroPilotos>;

    // Points of every driver on every stage of the selected category's season (288 reads), and
    // each driver's season total.
    static Puntuaciones LeerPuntuaciones();
    static Totales SumarTotales(const Puntuaciones& puntuaciones);

    // The race left a time that may become a record or a stage's winning time: the player did
    // not retire, and the time is a real one (a result screen opened without a race has 0).
    static bool TiempoValido();

    // "Posición" gives "Posición: ".
    static std::string Etiqueta(const std::string& texto);
    // A 0-based place shown 1-based: 2 gives "3º".
    static std::string Puesto(int posicion);
};

}  // namespace rally
