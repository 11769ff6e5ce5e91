#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rally {

// Reads of the preferences store that bring every value into the range the game can use. A save
// may hold anything: one written by an older or newer version, edited by hand, or damaged. A
// value outside its range reads as the default, and the first such read of each key in a run
// logs one line; nothing is written back, so the player's next choice replaces the value.
class LecturaPreferencias {
  public:
    LecturaPreferencias() = delete;

    static int Entero(std::string_view clave, int predeterminado, int minimo, int maximo);
    static std::int64_t Entero64(std::string_view clave, std::int64_t predeterminado,
                                 std::int64_t minimo, std::int64_t maximo);
    // NaN and infinities are out of every range.
    static float Real(std::string_view clave, float predeterminado, float minimo, float maximo);
    // A text longer than `caracteres` characters (UTF-8) is cut to its first `caracteres`.
    static std::string Texto(std::string_view clave, std::string_view predeterminado,
                             std::size_t caracteres);
};

}  // namespace rally
