/*
 * Takes the ghost option out of the command-line arguments, loads its file and keeps the ghost in
 * shared state, from which its scene can be asked later. Extraer returns an error message, or
 * nothing if the option is absent or was accepted.
 */
#include "content/replay/OpcionFantasma.h"

#include <algorithm>

#include "game/replay/FantasmasGuardados.h"
#include "game/state/VariablesGlobales.h"

namespace content {

std::optional<std::string> OpcionFantasma::Extraer(std::vector<std::string>& args) {
    const auto it = std::find(args.begin(), args.end(), "--ghost");
    if (it == args.end()) {
        return std::nullopt;
    }
    // A following argument that begins with two dashes counts as another option, not as a file
    // name.
    if (it + 1 == args.end() || (it + 1)->empty() || (it + 1)->rfind("--", 0) == 0) {
        return "--ghost needs a ghost file";
    }
    std::string problema;
    std::optional<rally::ArchivoFantasma> fantasma =
        rally::ArchivoFantasma::LeerArchivo(*(it + 1), problema);
    if (!fantasma) {
        return problema;
    }
    args.erase(it, it + 2);
    if (std::find(args.begin(), args.end(), "--ghost") != args.end()) {
        return "--ghost is given more than once";
    }
    // Read before the move below, which hands the ghost's contents over.
    rally::VariablesGlobales::categoria_seleccionada =
        static_cast<rally::Categoria>(fantasma->categoria);
    rally::FantasmasGuardados::externo = std::move(fantasma);
    return std::nullopt;
}

std::optional<std::string> OpcionFantasma::Escena() {
    if (!rally::FantasmasGuardados::externo) {
        return std::nullopt;
    }
    return rally::FantasmasGuardados::externo->escena;
}

}  // namespace content
