/*
 * Builds car tags from checkpoint counters: 0 gives "Player", 1 gives "Player_IA_0" and 9 gives
 * "Player_IA_8".
 */
#include "game/names/Nombres.h"

namespace rally::nombres {

std::string TagCoche(int contador) {
    return contador == 0 ? kTagPlayer : kPrefijoTagIA + std::to_string(contador - 1);
}

std::vector<std::string> TagsCoches() {
    std::vector<std::string> tags;
    // The bound is inclusive because counter 0 is the player.
    for (int contador = 0; contador <= kCochesIA; ++contador) {
        tags.push_back(TagCoche(contador));
    }
    return tags;
}

}  // namespace rally::nombres
