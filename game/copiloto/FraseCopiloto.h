#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/copiloto/NotaCopiloto.h"

namespace rally {

// What the co-driver says for a call, as the names of the voice's word clips (one clip per word
// or short phrase, in each language's folder of the voice), and the words of the call strip.
class FraseCopiloto {
  public:
    FraseCopiloto() = delete;

    // Every clip the voice has, the same names in both languages.
    static const std::vector<std::string_view>& Palabras();
    // The words of one call, ending with the distance to the next or the "and" / "into" that
    // joins it to the next.
    static std::vector<std::string_view> Palabras(const NotaCopiloto& nota);
    // The call strip's icon of a call: the severity and an arrow to its side ("3 →", "↶" for a
    // hairpin left), a sign for a crest, a jump or a narrowing.
    static std::string Icono(const NotaCopiloto& nota);
    // The strip's line under the icon, in the game's language: the modifiers and the distance
    // to the next call, the same words the voice says.
    static std::string Detalle(const NotaCopiloto& nota);
};

}  // namespace rally
