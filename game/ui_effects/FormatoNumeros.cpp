#include "game/ui_effects/FormatoNumeros.h"

#include <cstdlib>
#include <exception>
#include <locale>

namespace rally {
namespace {

char SeparadorDelDispositivo() {
    try {
        const std::locale local("");
        const auto& puntuacion = std::use_facet<std::numpunct<char>>(local);
        if (!puntuacion.grouping().empty() && puntuacion.thousands_sep() != '\0') {
            return puntuacion.thousands_sep();
        }
    } catch (const std::exception&) {
        // A locale name the system does not know: the common separator below.
    }
    return ',';
}

}  // namespace

char FormatoNumeros::SeparadorMiles() {
    static const char separador = SeparadorDelDispositivo();
    return separador;
}

std::string FormatoNumeros::Agrupado(int valor) {
    return Agrupado(valor, SeparadorMiles());
}

std::string FormatoNumeros::Agrupado(int valor, char separador) {
    // Through long long, so the most negative int has a magnitude too.
    const long long magnitud = std::llabs(static_cast<long long>(valor));
    const std::string cifras = std::to_string(magnitud);
    std::string texto;
    texto.reserve(cifras.size() + cifras.size() / 3 + 1);
    if (valor < 0) {
        texto.push_back('-');
    }
    for (size_t i = 0; i < cifras.size(); ++i) {
        if (i > 0 && (cifras.size() - i) % 3 == 0) {
            texto.push_back(separador);
        }
        texto.push_back(cifras[i]);
    }
    return texto;
}

}  // namespace rally
