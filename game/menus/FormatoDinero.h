#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rally {

// Money as the screens show it: a whole number grouped by thousands ("#,0"), with the group
// separator of the player's regional settings.
class FormatoDinero {
  public:
    FormatoDinero() = delete;

    // 1234567 with "." gives "1.234.567"; negative amounts keep their sign in front.
    static std::string Formatear(std::int64_t cantidad, std::string_view separador);
    // With the separator of the player's regional settings.
    static std::string Formatear(std::int64_t cantidad);

    // The group separator of a named locale, as UTF-8; "" reads the environment (LC_ALL,
    // LC_NUMERIC, LANG) as a desktop program does. A locale that is not installed, or one that
    // does not group numbers, gives ",".
    static std::string SeparadorDeLocale(const char* nombre_locale);
    // The environment's separator, read once.
    static const std::string& SeparadorRegional();
};

}  // namespace rally
