#pragma once

#include <vector>

#include "game/replay/ArchivoFantasma.h"
#include "game/replay/MuestraCoche.h"

namespace rally {

// A race as recorded to its end: the player's run as a ghost, and every car's samples (the
// player's first) for the replay.
struct CarreraGrabada {
    ArchivoFantasma fantasma;
    std::vector<std::vector<MuestraCoche>> coches;
    bool terminada = false;
};

}  // namespace rally
