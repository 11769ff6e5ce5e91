// Whole stages with the autopilot: the time and drift score of a car, with or without upgrades.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/sondas/Sondas.h"
#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/Coche.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace sondas {

// Drives whole stages headless with the autopilot and prints the results as tables. CorrerEtapa
// plays one stage and hands back whether it ended, its time and its drift score; the table
// functions call it in loops over cars, upgrades or stages and set the times against
// TiempoGanador. Car, category, upgrades, clock and credits all travel through the game's global
// state, so each run resets and fills that state before loading the scene, and runs must follow
// one another, not overlap.
Etapa CorrerEtapa(int coche, rally::Categoria categoria, const std::string& escena,
                  const std::array<int, 4>& mejoras, const Prueba& prueba) {
    // This function owns the store and SetActive gets only a bare pointer, which is why it is set
    // back to nullptr before the return destroys the store.
    auto store = engine::PreferencesStore::Open(":memory:");
    engine::PreferencesStore::SetActive(store.get());
    engine::Input::Reset();
    rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
    rally::Herramientas::cargando_escena = false;
    // The same seed for every run, so that two rows differ by car, upgrades or trial values and
    // not by the random draws.
    engine::Random::Seed(17);
    rally::VariablesGlobales::coche_seleccionado = coche;
    rally::VariablesGlobales::categoria_seleccionada = categoria;
    // All four levels are written, zeros included, so the result does not depend on the levels the
    // car had before.
    for (int m = 0; m < 4; ++m) {
        rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(coche)]
            .SetNivelMejoraCoche(m, mejoras[static_cast<size_t>(m)]);
    }
    Etapa e;
    {
        // The inner block makes piloto, host and runtime go, in that order, while the preferences
        // store is still active.
        engine::Runtime runtime;
        engine::HeadlessHost host(runtime, 0.02f);
        content::RegisterContent(runtime);
        content::SetPilotoAutomatico(true);
        auto piloto = content::ActivarPilotoAutomaticoEnCarreras(runtime);
        runtime.GetLoader().Load(escena);
        host.Step();
        // The trial values go on before the wait for the start, so the timed part is driven with
        // them from its beginning.
        if (engine::SceneObject* player = runtime.ActiveScene().FindWithTag("Player")) {
            AplicarPrueba(*player, prueba);
        }
        auto* logica = runtime.ActiveScene().FindScript<rally::GameLogic>();
        auto* salida = runtime.ActiveScene().FindScript<rally::GestionarSalida>();
        // The null checks come first because both waits read these scripts. If a script is absent
        // or the start is not allowed within 15 simulated seconds, e keeps its initial values.
        if (logica != nullptr && salida != nullptr &&
            host.RunUntil([&] { return salida->salida_permitida; }, 15.0f)) {
            // False when 400 simulated seconds pass without the end of the race; the time read
            // next is then only where the clock stood, and the tables that show a finish mark
            // print an asterisk beside it.
            e.terminada = host.RunUntil([&] { return logica->GetFinalCarrera(); }, 400.0f);
            e.tiempo = rally::VariablesGlobales::tiempo_rally;
            e.drift = static_cast<int>(rally::VariablesGlobales::creditos_conseguido_por_derrape);
        }
        // The switch outlives the runtime, and other tables in the same process drive with the
        // keys.
        content::SetPilotoAutomatico(false);
    }
    rally::Herramientas::cargando_escena = false;
    engine::Input::Reset();
    engine::PreferencesStore::SetActive(nullptr);
    return e;
}

// Finds the stage's index by name, as the winning times are asked for by index. An unknown name
// gives 0; the tables pass names taken from this same array, and some of them divide by the
// result.
float TiempoGanador(const std::string& escena, rally::Categoria categoria) {
    const auto& nombres = rally::VariablesGlobales::array_nombres_escenas;
    for (size_t i = 0; i < nombres.size(); ++i) {
        if (nombres[i] == escena) {
            return rally::VariablesGlobales::GetTiempoPrimerPuestoEtapa(static_cast<int>(i),
                                                                        categoria);
        }
    }
    return 0.0f;
}

void TablaCatalogoEtapa() {
    const std::string escena(rally::VariablesGlobales::array_nombres_escenas[0]);
    std::printf("\nFirst stage (%s), autopilot, no upgrades, each car in its own category\n",
                escena.c_str());
    std::printf("car cat  price    time s  winning s\n");
    for (int coche = 0; coche < rally::VariablesGlobalesCoches::kNumeroCoches; ++coche) {
        const rally::Categoria cat =
            rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(coche)].GetCategoria();
        const Etapa e = CorrerEtapa(coche, cat, escena, {0, 0, 0, 0});
        std::printf("%3d %s %7d  %6.2f%s  %5.0f\n", coche, rally::TextoCategoria(cat),
                    rally::VariablesGlobalesCoches::GetCosteDesbloqueoCoche(coche), e.tiempo,
                    e.terminada ? "" : "*", TiempoGanador(escena, cat));
    }
}

void TablaMejoras() {
    const std::string escena(rally::VariablesGlobales::array_nombres_escenas[0]);
    std::printf("\nFirst stage, autopilot, upgrades (levels of kinds 0-3)\n");
    std::printf("car  none     10,0,0,0  0,10,0,0  0,0,10,0  0,0,0,10  all 10   gain all\n");
    // The same three cars that the stage tables run as A3, A2 and A1; here the category is read
    // from the catalogue.
    for (int coche : {0, 8, 5}) {
        const rally::Categoria cat =
            rally::VariablesGlobalesCoches::array_coches[static_cast<size_t>(coche)].GetCategoria();
        // One kind at a time at level 10 shows what each brings alone; the first set is the
        // baseline and the last has them all together.
        const std::array<std::array<int, 4>, 6> juegos = {{{0, 0, 0, 0},
                                                           {10, 0, 0, 0},
                                                           {0, 10, 0, 0},
                                                           {0, 0, 10, 0},
                                                           {0, 0, 0, 10},
                                                           {10, 10, 10, 10}}};
        std::array<float, 6> t{};
        for (size_t j = 0; j < juegos.size(); ++j) {
            t[j] = CorrerEtapa(coche, cat, escena, juegos[j]).tiempo;
        }
        // The gain is the share of the baseline time saved with everything at 10: 200 s down to
        // 180 s prints 10.0 %.
        std::printf("%3d  %6.2f   %6.2f    %6.2f    %6.2f    %6.2f    %6.2f   %.1f %%\n", coche,
                    t[0], t[1], t[2], t[3], t[4], t[5], 100.0f * (t[0] - t[5]) / t[0]);
    }
}

void TablaEtapas() {
    std::printf(
        "\nAll stages, autopilot, no upgrades: time, %% above the winning time, drift score\n");
    std::printf(
        "stage                              car 0 (A3)            car 8 (A2)            car 5 "
        "(A1)\n");
    const std::array<std::pair<int, rally::Categoria>, 3> coches = {
        {{0, rally::Categoria::A3}, {8, rally::Categoria::A2}, {5, rally::Categoria::A1}}};
    // Counts stages, not credits, with the same index as coches.
    std::array<int, 3> con_drift{};
    for (const std::string_view nombre : rally::VariablesGlobales::array_nombres_escenas) {
        const std::string escena(nombre);
        std::printf("%-34s", escena.c_str());
        for (size_t c = 0; c < coches.size(); ++c) {
            const Etapa e = CorrerEtapa(coches[c].first, coches[c].second, escena, {0, 0, 0, 0});
            const float ganador = TiempoGanador(escena, coches[c].second);
            // Signed distance from the winning time: 210 s against 200 s prints +5.0%, and 190 s
            // prints -5.0%.
            std::printf(" %6.1f%s %+5.1f%% %5d", e.tiempo, e.terminada ? " " : "*",
                        100.0f * (e.tiempo - ganador) / ganador, e.drift);
            con_drift[c] += e.drift > 0 ? 1 : 0;
        }
        std::printf("\n");
    }
    std::printf("stages with drift credits: car 0 %d, car 8 %d, car 5 %d\n", con_drift[0],
                con_drift[1], con_drift[2]);
}

// Same stages and cars as TablaEtapas, but each run takes the trial values, and the closing line
// sums up how many fall outside the target band.
void ResumenEtapas(const Prueba& prueba) {
    const std::array<std::pair<int, rally::Categoria>, 3> coches = {
        {{0, rally::Categoria::A3}, {8, rally::Categoria::A2}, {5, rally::Categoria::A1}}};
    std::printf("\nAutopilot, every stage, %% above the winning time (drift score)\n");
    int fuera = 0;
    std::array<int, 3> con_drift{};
    for (const std::string_view nombre : rally::VariablesGlobales::array_nombres_escenas) {
        const std::string escena(nombre);
        std::printf("%-30s", escena.c_str());
        for (size_t c = 0; c < coches.size(); ++c) {
            const auto& [coche, categoria] = coches[c];
            const Etapa e = CorrerEtapa(coche, categoria, escena, {0, 0, 0, 0}, prueba);
            const float ganador = TiempoGanador(escena, categoria);
            const float por = 100.0f * (e.tiempo - ganador) / ganador;
            // The conditional binds looser than ||, so the whole test yields 1 or 0. With a
            // winning time of 200 s, 200 to 220 s is inside, 199 s (-0.5 %) and 221 s (+10.5 %)
            // are outside, and an unfinished run is outside whatever its time.
            fuera += !e.terminada || por < 0.0f || por > 10.0f ? 1 : 0;
            con_drift[c] += e.drift > 0 ? 1 : 0;
            std::printf(" %+6.1f%s(%4d)", por, e.terminada ? " " : "*", e.drift);
        }
        std::printf("\n");
    }
    // The 72 is fixed text, three cars over 24 stages, and has to follow if either list changes.
    std::printf(
        "outside 0-10 %%: %d of 72; stages with drift credits: car 0 %d, car 8 %d, car 5 %d\n",
        fuera, con_drift[0], con_drift[1], con_drift[2]);
}

}  // namespace sondas
