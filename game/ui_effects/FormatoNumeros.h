#pragma once

#include <string>

namespace rally {

// Money and counters as the screens show them: whole numbers grouped by thousands, no decimals.
class FormatoNumeros {
  public:
    FormatoNumeros() = delete;

    // Grouped with the device's thousands separator (its regional settings); where those settings
    // do not group numbers, with a comma, so a large amount stays readable.
    static std::string Agrupado(int valor);
    static std::string Agrupado(int valor, char separador);
    // The separator Agrupado(int) uses, read once from the device's settings.
    static char SeparadorMiles();
};

}  // namespace rally
