/*
 * Maps a bend's radius to its severity, and a severity back to its radii, from one table of lower
 * band edges.
 */
#include "game/copiloto/TablaGravedad.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace rally {
namespace {

// The lower edge of severities 1 to 6, metres.
constexpr std::array<float, 6> kRadios{15.0f, 25.0f, 40.0f, 65.0f, 100.0f, 160.0f};

}  // namespace

int TablaGravedad::Grado(float radio) {
    if (radio >= kRadioLlano) {
        return 7;
    }
    // Goes from the widest band down, so the first edge reached decides: 70 m fails 160 and 100,
    // passes 65 and gives 4.
    for (int grado = 6; grado > 1; --grado) {
        if (radio >= kRadios[static_cast<std::size_t>(grado - 1)]) {
            return grado;
        }
    }
    return 1;
}

float TablaGravedad::RadioMinimo(int grado) {
    if (grado <= 0) {
        return kRadioMasCerrado;
    }
    if (grado > 6) {
        return kRadioLlano;
    }
    return kRadios[static_cast<std::size_t>(grado - 1)];
}

float TablaGravedad::RadioTipico(int grado) {
    if (grado <= 0) {
        return kRadioMasCerrado;
    }
    // Severity 3 spans 40 to 65 m, giving sqrt(40 * 65), about 51 m.
    const float arriba = grado >= 6 ? kRadioLlano : RadioMinimo(grado + 1);
    return std::sqrt(RadioMinimo(grado) * arriba);
}

}  // namespace rally
