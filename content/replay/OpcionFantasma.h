#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content {

// `--ghost FILE`: race the stage of a ghost file against it, in its category. The file is read
// when the option is taken, so a missing, damaged or foreign file stops the game with one line.
class OpcionFantasma {
  public:
    static constexpr const char* kAyuda =
        "  --ghost FILE        race the stage of ghost FILE, in its category, against it\n";
    // Takes the option out of `args`; the problem in one line, or nothing.
    static std::optional<std::string> Extraer(std::vector<std::string>& args);
    // The ghost's stage, when one was given.
    static std::optional<std::string> Escena();
};

}  // namespace content
