#pragma once

#include <cstdint>

namespace rally {

// The game's shared enumerations. Each is a 32-bit integer; the name of a value is also its text
// form wherever a key or a label is built from it.

enum class ModoJuego : std::int32_t { campeonato = 0, rally_cross = 1 };

// A3 is the entry category and the default, A1 the top one.
enum class Categoria : std::int32_t { A1 = 0, A2 = 1, A3 = 2 };

// The surface under both front wheels.
enum class TipoSuperficie : std::int32_t {
    asfalto = 0,
    tierra = 1,
    nieve = 2,
    base_tierra = 3,
    base_nieve = 4
};

enum class TipoEstadoCoche : std::int32_t { frenando = 0, acelerando = 1, marcha_atras = 2 };

// Driven wheels: front, rear, all.
enum class TipoTraccion : std::int32_t { Delantera = 0, Trasera = 1, Total = 2 };

// "A1", "A2" or "A3", as used in keys and captions; "A?" for a value outside the enumeration.
const char* TextoCategoria(Categoria categoria);

}  // namespace rally
