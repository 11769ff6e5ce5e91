/*
 * Turns the car and category options into the game's selection in two steps. Extraer checks the
 * values and fills an EleccionCoche without touching the game's variables, then Aplicar writes the
 * chosen fields to VariablesGlobales. Both go through CategoriaDe, so they accept the same
 * category texts.
 */
#include "content/cars/EleccionCoche.h"

#include <charconv>

#include "engine/host/OptionValue.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace content {
namespace {

// The whole text must be the number: "12x" leaves the "x" unread and gives nothing, as do an empty
// text and a value too big for int.
std::optional<int> Numero(const std::string& texto) {
    int valor = 0;
    const char* fin = texto.data() + texto.size();
    const auto [resto, error] = std::from_chars(texto.data(), fin, valor);
    if (error != std::errc() || resto != fin) {
        return std::nullopt;
    }
    return valor;
}

std::optional<rally::Categoria> CategoriaDe(const std::string& texto) {
    for (rally::Categoria c : {rally::Categoria::A1, rally::Categoria::A2, rally::Categoria::A3}) {
        if (texto == rally::TextoCategoria(c)) {
            return c;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> EleccionCoche::Extraer(std::vector<std::string>& args,
                                                  EleccionCoche& eleccion) {
    // Results gather in locals and are handed over only after the loop, so an early return leaves
    // both args and eleccion unchanged.
    std::vector<std::string> resto;
    EleccionCoche leida;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg != "--car" && arg != "--category") {
            resto.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            return arg + " needs a value";
        }
        // Stepping i here keeps the value from being read as an option itself. If an option is
        // repeated, the last one wins.
        const std::string& valor = args[++i];
        if (arg == "--car") {
            const std::optional<int> coche = Numero(valor);
            if (!coche || *coche < 0 || *coche >= rally::VariablesGlobalesCoches::kNumeroCoches) {
                return "--car takes a car number from 0 to " +
                       std::to_string(rally::VariablesGlobalesCoches::kNumeroCoches - 1) +
                       ", not " + engine::OptionValue::Shown(valor);
            }
            leida.coche = coche;
        } else {
            if (!CategoriaDe(valor)) {
                return "--category takes A3, A2 or A1, not " + engine::OptionValue::Shown(valor);
            }
            leida.categoria = valor;
        }
    }
    args = std::move(resto);
    eleccion = leida;
    return std::nullopt;
}

void EleccionCoche::Aplicar() const {
    if (coche) {
        rally::VariablesGlobales::coche_seleccionado = *coche;
    }
    if (categoria) {
        // The field is public text, so a category set without Extraer may match nothing and is
        // then ignored.
        if (const std::optional<rally::Categoria> c = CategoriaDe(*categoria)) {
            rally::VariablesGlobales::categoria_seleccionada = *c;
        }
    }
}

}  // namespace content
