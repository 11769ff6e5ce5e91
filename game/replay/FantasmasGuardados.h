#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/replay/ArchivoFantasma.h"

namespace rally {

struct CarreraGrabada;

// The best finished run of each stage in each category, kept in the save's table of binary
// values under "Fantasma.<scene>.<category>", and the ghost given with `--ghost FILE`.
class FantasmasGuardados {
  public:
    static constexpr std::string_view kPrefijoClave = "Fantasma.";
    // The ghost file given on the command line; it takes the place of the saved one on its
    // own stage and category.
    inline static std::optional<ArchivoFantasma> externo;

    static std::string Clave(std::string_view escena, int categoria);
    // The saved ghost; a damaged one is logged in one line and dropped from the save.
    static std::optional<ArchivoFantasma> Leer(std::string_view escena, int categoria);
    // The ghost to race on a stage: the command line's when it is for this stage and
    // category, else the saved one.
    static std::optional<ArchivoFantasma> ParaCarrera(std::string_view escena, int categoria);
    // Keeps the run when it finished and beat the saved one; true when it was kept.
    static bool GuardarSiMejor(const CarreraGrabada& carrera);
    // Writes the run into the game's folder under a name made from its stage and category;
    // the path written, or nothing with the reason in `problema`.
    static std::optional<std::filesystem::path> Exportar(const ArchivoFantasma& fantasma,
                                                         std::string& problema);
};

}  // namespace rally
