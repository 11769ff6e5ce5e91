#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content {

// The car and category a race is driven in, chosen on the command line (`--car N`,
// `--category A3|A2|A1`) so that any car can be raced in any category without the menus.
struct EleccionCoche {
    std::optional<int> coche;
    std::optional<std::string> categoria;

    // Takes the two options and their values out of `args`, leaving the others in order. On a
    // bad or missing value it returns the message to show and leaves `args` as it was.
    static std::optional<std::string> Extraer(std::vector<std::string>& args,
                                              EleccionCoche& eleccion);
    // Makes the choice the game's: the selected car and category. Does nothing for an option
    // that was not given.
    void Aplicar() const;

    static constexpr const char* kAyuda =
        "  --car N             race in catalogue car N (0 to 17)\n"
        "  --category C        race in category A3, A2 or A1\n";
};

}  // namespace content
