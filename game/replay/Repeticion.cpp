/*
 * Remembers which result screen opened a replay, so that it can be returned to: Abrir stores the
 * scene, Volver marks the return, and TomarVuelta lets that scene use up the mark once.
 */
#include "game/replay/Repeticion.h"

#include <utility>

#include "game/names/Nombres.h"
#include "game/replay/GrabadorCarrera.h"

namespace rally {

bool Repeticion::Disponible() {
    const CarreraGrabada& carrera = GrabadorCarrera::UltimaCarrera();
    // A single sample has no motion to show.
    return !carrera.coches.empty() && carrera.coches.front().size() > 1;
}

void Repeticion::Abrir(std::string escena_resultado) {
    escena_resultado_ = std::move(escena_resultado);
    volviendo_ = false;
}

std::string Repeticion::EscenaVuelta() {
    return escena_resultado_.empty() ? std::string(nombres::kEscenaMenuPrincipal)
                                     : escena_resultado_;
}

void Repeticion::Volver() {
    // Without a stored scene there is nothing to return to, so no mark is set.
    volviendo_ = !escena_resultado_.empty();
}

bool Repeticion::TomarVuelta(std::string_view escena_resultado) {
    // Another scene asking leaves the mark in place.
    if (!volviendo_ || escena_resultado != escena_resultado_) {
        return false;
    }
    volviendo_ = false;
    escena_resultado_.clear();
    return true;
}

}  // namespace rally
