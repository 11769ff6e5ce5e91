/*
 * Turns a whole amount into digits grouped by thousands. The one-argument form takes its separator
 * from the environment's locale, which is looked up on first use and then kept; the other form
 * uses the separator it is given and touches no locale.
 */
#include "game/menus/FormatoDinero.h"

#include <locale>

namespace rally {
namespace {

constexpr const char* kSeparadorPorDefecto = ",";

// Appends one code point as one to four UTF-8 bytes. U+202F, for example, takes the three-byte
// branch and becomes E2 80 AF.
void AnadirUtf8(std::string& texto, char32_t c) {
    if (c < 0x80) {
        texto.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        texto.push_back(static_cast<char>(0xC0 | (c >> 6)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        texto.push_back(static_cast<char>(0xE0 | (c >> 12)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        texto.push_back(static_cast<char>(0xF0 | (c >> 18)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        texto.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string FormatoDinero::Formatear(std::int64_t cantidad, std::string_view separador) {
    // The magnitude as unsigned, so the lowest value keeps its digits.
    const std::uint64_t magnitud = cantidad < 0 ? 0 - static_cast<std::uint64_t>(cantidad)
                                                : static_cast<std::uint64_t>(cantidad);
    const std::string cifras = std::to_string(magnitud);
    std::string texto = cantidad < 0 ? "-" : "";
    for (size_t i = 0; i < cifras.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: in 1234567 that is
        // at i = 1 (six left) and i = 4 (three left). The i > 0 test keeps 123456 from starting
        // with one.
        if (i > 0 && (cifras.size() - i) % 3 == 0) {
            texto += separador;
        }
        texto.push_back(cifras[i]);
    }
    return texto;
}

std::string FormatoDinero::Formatear(std::int64_t cantidad) {
    return Formatear(cantidad, SeparadorRegional());
}

std::string FormatoDinero::SeparadorDeLocale(const char* nombre_locale) {
    try {
        // The wide facet gives separators such as a narrow no-break space whole.
        const std::locale locale(nombre_locale);
        const auto& puntuacion = std::use_facet<std::numpunct<wchar_t>>(locale);
        // An empty grouping means the locale does not group digits, yet thousands_sep would still
        // return a character, so it is not asked.
        if (puntuacion.grouping().empty()) {
            return kSeparadorPorDefecto;
        }
        std::string separador;
        AnadirUtf8(separador, static_cast<char32_t>(puntuacion.thousands_sep()));
        return separador;
    } catch (const std::exception&) {
        // The std::locale constructor throws for a name the system does not know.
        return kSeparadorPorDefecto;
    }
}

const std::string& FormatoDinero::SeparadorRegional() {
    static const std::string separador = SeparadorDeLocale("");
    return separador;
}

}  // namespace rally
