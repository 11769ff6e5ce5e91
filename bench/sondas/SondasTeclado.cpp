// The keyboard driver of the tests on every stage, car 0 in A3, against the winning times.
#include <cstdio>
#include <string>

#include "bench/sondas/Sondas.h"
#include "tests/scenario/ConductorTeclado.h"

namespace sondas {

// Has the tests' keyboard driver take car 0 through each stage and prints its time as a share of
// the winning time, with its longest stop.
void TablaTeclado() {
    std::printf("\nKeyboard driver, car 0 in A3, every stage\n");
    std::printf(
        "stage                              time s  winning  %% of winning  longest stop s\n");
    int dentro = 0;
    for (const std::string_view nombre : rally::VariablesGlobales::array_nombres_escenas) {
        const std::string escena(nombre);
        const conductor_teclado::Vuelta v =
            conductor_teclado::ConducirConTeclado(0, rally::Categoria::A3, escena);
        const float ganador = TiempoGanador(escena, rally::Categoria::A3);
        const float parte = 100.0f * v.tiempo / ganador;
        // An unfinished run never counts, whatever its time. Against 200 s, 260 s is exactly 130 %
        // and still counts.
        dentro += v.terminada && parte <= 130.0f ? 1 : 0;
        std::printf("%-34s %6.1f%s  %5.0f    %5.1f %%       %4.1f\n", escena.c_str(), v.tiempo,
                    v.terminada ? " " : "*", ganador, parte, v.parado_mas_largo);
    }
    std::printf("finished within 130 %%: %d of 24 (* did not finish)\n", dentro);
}

}  // namespace sondas
