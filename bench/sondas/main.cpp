// rally_sondas [derrapes] [arrancadas] ...: prints the tables it is asked for (all with none).
#include <cstring>

#include "bench/sondas/Sondas.h"

int main(int argc, char** argv) {
    auto pedido = [&](const char* nombre) {
        if (argc < 2) {
            return true;
        }
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], nombre) == 0) {
                return true;
            }
        }
        return false;
    };
    if (pedido("derrapes")) {
        sondas::TablaDerrapes();
    }
    if (pedido("arrancadas")) {
        sondas::TablaArrancadas();
    }
    return 0;
}
