// 0-100 km/h and top speed of every car on flat asphalt, with and without full upgrades.
#include <cstdio>

#include "bench/sondas/Sondas.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "tests/game/PistaPrueba.h"

namespace sondas {

// Puts each catalogue car on its own asphalt track, holds the throttle for 40 simulated seconds
// and prints one row with the time to 100 km/h and the highest speed seen.
void TablaArrancadas() {
    std::printf("\n0-100 km/h on flat asphalt\ncar cat  price    CV/kg  0-100 s  top km/h\n");
    for (int coche = 0; coche < rally::VariablesGlobalesCoches::kNumeroCoches; ++coche) {
        const rally::Coche& c = rally::VariablesGlobalesCoches::array_coches[coche];
        coche_test::PistaPrueba pista("Asfalto", coche);
        rally::VariablesGlobales::categoria_seleccionada = c.GetCategoria();
        // The divisor call takes no car, so the category has to be selected before it.
        pista.control->divisor_drag =
            rally::VariablesGlobalesCoches::GetDivisorDragSegunCategoria();
        pista.Segundos(0.5f);
        pista.Acelerar(true);
        // Stays at -1 and prints as -1.00 when the car never reaches 100 km/h.
        float cero_cien = -1.0f;
        float punta = 0.0f;
        for (int frame = 1; frame <= 50 * 40; ++frame) {
            pista.Frames(1);
            if (cero_cien < 0.0f && pista.Kmh() >= 100.0f) {
                // Frames count from 1 at 0.02 s each, so reaching 100 km/h on frame 300 gives 6.00
                // s.
                cero_cien = static_cast<float>(frame) * 0.02f;
            }
            punta = std::max(punta, pista.Kmh());
        }
        std::printf("%3d %s %7d  %.3f  %5.2f   %5.1f\n", coche,
                    rally::TextoCategoria(c.GetCategoria()),
                    rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(coche),
                    static_cast<float>(c.GetPotencia()) / static_cast<float>(c.GetPeso()),
                    cero_cien, punta);
    }
}

}  // namespace sondas
