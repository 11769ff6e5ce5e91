/*
 * Turns a pace note into the clip names the voice joins, and into the icon and text line the strip
 * shows. Spoken and written forms share one word list, built by Palabras(nota): the voice takes it
 * whole, while Detalle drops the leading words the icon stands for and passes the rest through
 * Escrita. Detalle skips by position, so the order in which words are pushed is part of the
 * contract. Nothing is kept between calls except constant tables, and the written language is read
 * from TextoJuego::indice_idioma each time.
 */
#include "game/copiloto/FraseCopiloto.h"

#include <array>
#include <utility>

#include "game/texts/TextoJuego.h"

namespace rally {
namespace {

constexpr std::array<std::string_view, 6> kGrados{"uno", "dos", "tres", "cuatro", "cinco", "seis"};

// Out-of-range severities are clamped rather than rejected: 0 or -1 gives "uno", 7 gives "seis",
// and 3 reads index 2, "tres".
std::string_view Grado(int grado) {
    return kGrados[static_cast<std::size_t>(grado < 1 ? 0 : (grado > 6 ? 5 : grado - 1))];
}

// Any value not listed is said as d200, so a new distance needs its own case here and its entry in
// Palabras().
std::string_view Distancia(int metros) {
    switch (metros) {
        case 30:
            return "d30";
        case 50:
            return "d50";
        case 80:
            return "d80";
        case 100:
            return "d100";
        case 150:
            return "d150";
        default:
            return "d200";
    }
}

// Pushes exactly two words, severity or shape and then side, before any modifier; Detalle relies
// on that to skip them. A long left 5 that tightens to 3 gives cinco, izquierda, larga, cierra,
// tres.
void Curva(const NotaCopiloto& nota, std::vector<std::string_view>& palabras) {
    switch (nota.forma) {
        case NotaCopiloto::Forma::Horquilla:
            palabras.push_back("horquilla");
            break;
        case NotaCopiloto::Forma::Escuadra:
            palabras.push_back("escuadra");
            break;
        case NotaCopiloto::Forma::Normal:
            palabras.push_back(Grado(nota.grado));
            break;
    }
    palabras.push_back(nota.lado < 0 ? "izquierda" : "derecha");
    // When both flags are set, larga wins and corta is not said.
    if (nota.larga) {
        palabras.push_back("larga");
    } else if (nota.corta) {
        palabras.push_back("corta");
    }
    // Tightening takes precedence over opening. Only tightening names its new severity; for an
    // opening bend the value of abre just has to be positive.
    if (nota.cierra > 0) {
        palabras.push_back("cierra");
        palabras.push_back(Grado(nota.cierra));
    } else if (nota.abre > 0) {
        palabras.push_back("abre");
    }
    if (nota.no_cortar) {
        palabras.push_back("no_cortar");
    }
}

// The words the strip writes, Spanish and English, as the voice says them.
constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 2>>, 14> kEscritas{{
    {"larga", {"larga", "long"}},
    {"corta", {"corta", "short"}},
    {"cierra", {"cierra a", "tightens to"}},
    {"abre", {"abre", "opens"}},
    {"no_cortar", {"no cortar", "don't cut"}},
    {"estrecha", {"estrecha", "narrows"}},
    {"rasante", {"rasante", "over crest"}},
    {"salto", {"salto", "jump"}},
    {"y", {"y", "and"}},
    {"entra", {"entra en", "into"}},
    {"horquilla", {"horquilla", "hairpin"}},
    {"escuadra", {"escuadra", "square"}},
    {"izquierda", {"izquierda", "left"}},
    {"derecha", {"derecha", "right"}},
}};

std::string Escrita(std::string_view palabra) {
    for (const auto& [clave, textos] : kEscritas) {
        if (clave == palabra) {
            // Index 0 picks the Spanish text and every other index the English one, the same split
            // VozCopiloto uses for its clips.
            return std::string(textos[TextoJuego::indice_idioma == 0 ? 0 : 1]);
        }
    }
    if (palabra.size() > 1 && palabra[0] == 'd') {
        return std::string(palabra.substr(1)) + " m";
    }
    for (std::size_t g = 0; g < kGrados.size(); ++g) {
        if (kGrados[g] == palabra) {
            return std::to_string(g + 1);
        }
    }
    return std::string(palabra);
}

}  // namespace

std::string FraseCopiloto::Icono(const NotaCopiloto& nota) {
    const bool izquierda = nota.lado < 0;
    switch (nota.tipo) {
        case NotaCopiloto::Tipo::Rasante:
            return "\u2229";
        case NotaCopiloto::Tipo::Salto:
            return "\u21d1";
        case NotaCopiloto::Tipo::Estrecha:
            return "\u2192\u2190";
        case NotaCopiloto::Tipo::Curva:
            break;
    }
    // Only bends get this far. Hairpins and square corners have arrows of their own and no number;
    // the rest put the arrow on the side they turn to.
    switch (nota.forma) {
        case NotaCopiloto::Forma::Horquilla:
            return izquierda ? "\u21b6" : "\u21b7";
        case NotaCopiloto::Forma::Escuadra:
            return izquierda ? "\u21b0" : "\u21b1";
        case NotaCopiloto::Forma::Normal:
            break;
    }
    const std::string grado = std::to_string(nota.grado);
    return izquierda ? "\u2190 " + grado : grado + " \u2192";
}

std::string FraseCopiloto::Detalle(const NotaCopiloto& nota) {
    std::vector<std::string_view> palabras = Palabras(nota);
    // The icon already says the severity, the shape and the side.
    std::size_t desde = 0;
    // A bend's icon covers two words and a crest's or jump's covers one. A narrowing skips none,
    // so "estrecha" is still written under its sign.
    if (nota.tipo == NotaCopiloto::Tipo::Curva) {
        desde = 2;
    } else if (nota.tipo != NotaCopiloto::Tipo::Estrecha) {
        desde = 1;
    }
    std::string detalle;
    for (std::size_t i = desde; i < palabras.size(); ++i) {
        const std::string escrita = Escrita(palabras[i]);
        // A severity follows "cierra" after a plain space because the two form one phrase; other
        // words are parted by a dot. In Spanish, larga, cierra, tres, d80 becomes "larga · cierra
        // a 3 · 80 m". Reading i - 1 is in range, since detalle is still empty on the first pass.
        if (!detalle.empty()) {
            detalle += palabras[i - 1] == "cierra" ? " " : " \u00b7 ";
        }
        detalle += escrita;
    }
    return detalle;
}

// Must be kept in step with the words Curva, Distancia and Palabras(nota) can push. The list is
// built once, on the first call, and its views point at literals, so they stay valid for the whole
// run.
const std::vector<std::string_view>& FraseCopiloto::Palabras() {
    static const std::vector<std::string_view> todas{
        "uno",       "dos",       "tres",    "cuatro", "cinco", "seis",   "horquilla",
        "escuadra",  "izquierda", "derecha", "larga",  "corta", "cierra", "abre",
        "no_cortar", "estrecha",  "rasante", "salto",  "y",     "entra",  "d30",
        "d50",       "d80",       "d100",    "d150",   "d200"};
    return todas;
}

std::vector<std::string_view> FraseCopiloto::Palabras(const NotaCopiloto& nota) {
    std::vector<std::string_view> palabras;
    switch (nota.tipo) {
        case NotaCopiloto::Tipo::Curva:
            Curva(nota, palabras);
            break;
        case NotaCopiloto::Tipo::Rasante:
            palabras.push_back("rasante");
            break;
        case NotaCopiloto::Tipo::Salto:
            palabras.push_back("salto");
            break;
        case NotaCopiloto::Tipo::Estrecha:
            break;
    }
    // The flag and the type share one test, so a narrowing that also has the flag set says the
    // word once.
    if (nota.estrecha || nota.tipo == NotaCopiloto::Tipo::Estrecha) {
        palabras.push_back("estrecha");
    }
    // A link replaces the distance: with Entra or Y set, distancia_siguiente is not said even if
    // positive. With no link and a distance of 0, the call ends on its last feature word.
    if (nota.enlace == NotaCopiloto::Enlace::Entra) {
        palabras.push_back("entra");
    } else if (nota.enlace == NotaCopiloto::Enlace::Y) {
        palabras.push_back("y");
    } else if (nota.distancia_siguiente > 0) {
        palabras.push_back(Distancia(nota.distancia_siguiente));
    }
    return palabras;
}

}  // namespace rally
