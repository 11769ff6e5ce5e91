// rally_sondas [derrapes] [arrancadas] ...: prints the tables it is asked for (all with none).
// rally_sondas prueba ts=0.8 sg=0.9 cm=0.5 ta=2 tl=5 bf=0.9 bl=0.7 as=0.9 ls=1.0: the slide table
// for those template values (rear grip on loose ground, and what is left of it coasting,
// centre-of-mass height, drag at the tyres, base surface factors, sideways asymptote and
// stiffness), then the stages with them; "derrapes" or "etapas" among the values prints only that
// part.
#include <cstdlib>
#include <cstring>
#include <string>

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
    if (argc > 1 && std::strcmp(argv[1], "prueba") == 0) {
        sondas::Prueba prueba;
        for (int i = 2; i < argc; ++i) {
            const std::string par = argv[i];
            const auto igual = par.find('=');
            if (igual == std::string::npos) {
                continue;
            }
            const std::string clave = par.substr(0, igual);
            const float valor = std::strtof(par.c_str() + igual + 1, nullptr);
            float* campo = clave == "ts"   ? &prueba.agarre_trasero_sueltas
                           : clave == "fs" ? &prueba.agarre_delantero_sueltas
                           : clave == "sg" ? &prueba.agarre_trasero_sin_gas
                           : clave == "cm" ? &prueba.altura_centro_de_masa
                           : clave == "ta" ? &prueba.traslado_asfalto
                           : clave == "tl" ? &prueba.traslado_sueltas
                           : clave == "bf" ? &prueba.frontal_base
                           : clave == "bl" ? &prueba.lateral_base
                           : clave == "as" ? &prueba.asintota_lateral
                           : clave == "ls" ? &prueba.agarre_lateral
                           : clave == "um" ? &prueba.umbral_derrape
                                           : nullptr;
            if (campo != nullptr) {
                *campo = valor;
            }
        }
        const bool todo = !pedido("derrapes") && !pedido("etapas");
        if (todo || pedido("derrapes")) {
            sondas::TablaDerrapes("trial values", prueba);
        }
        if (todo || pedido("etapas")) {
            sondas::ResumenEtapas(prueba);
        }
        return 0;
    }
    if (pedido("derrapes")) {
        sondas::TablaDerrapes();
    }
    if (pedido("arrancadas")) {
        sondas::TablaArrancadas();
    }
    if (pedido("catalogo")) {
        sondas::TablaCatalogoEtapa();
    }
    if (pedido("mejoras")) {
        sondas::TablaMejoras();
    }
    if (pedido("etapas")) {
        sondas::TablaEtapas();
    }
    if (pedido("teclado")) {
        sondas::TablaTeclado();
    }
    if (pedido("hierba")) {
        sondas::TablaHierba();
    }
    return 0;
}
