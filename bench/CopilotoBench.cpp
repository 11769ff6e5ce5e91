// The co-driver on all 24 stages, each driven twice headless by the autopilot in car 0 (A3):
// once as usual, once on the calls alone (PilotoNotas). Prints per stage the two times, their
// ratio, the calls given, those ahead of the start never given, the earliest a call's words start
// before its bend (the least lead, at the normal autopilot's speed) and any two calls that
// overlapped in speech.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/FreshGameState.h"
#include "content/Content.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "content/copiloto/CopilotoCarrera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "game/copiloto/Copiloto.h"
#include "game/copiloto/VozCopiloto.h"
#include "game/race/GameLogic.h"
#include "game/state/VariablesGlobales.h"

namespace {

// Figures of one run, held by value so that they outlive the runtime and its scene. menor_margen
// starts at 1e9 so that the first bend reached replaces it; a run that reaches none keeps 1e9, and
// the table shows that number.
struct Resultado {
    float tiempo = 0.0f;
    bool terminada = false;
    int avisos = 0;
    float menor_margen = 1e9f;
    int solapes = 0;
    // Calls ahead of the start that were never given.
    int sin_dar = 0;
};

// Loads the stage into a runtime of its own, runs it to the finish or the limit, then works out
// the figures from what the co-driver and the voice recorded. Locals go in reverse order: the host
// before the runtime it was built on, and fresh last.
Resultado Conducir(const std::string& escena, bool con_notas) {
    FreshGameState fresh;
    rally::VariablesGlobales::coche_seleccionado = 0;
    rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    content::RegisterContent(runtime);
    runtime.GetLoader().Load(escena);
    host.Step();
    engine::Scene& scene = runtime.ActiveScene();
    if (con_notas) {
        content::CopilotoCarrera::ConducirConNotas(scene);
    } else {
        content::ConducirConPilotoAutomatico(scene);
    }
    auto* logica = scene.FindScript<rally::GameLogic>();
    const auto* copiloto = scene.FindScript<rally::Copiloto>();
    const auto* voz = scene.FindScript<rally::VozCopiloto>();
    host.RunUntil([&] { return logica->final_carrera; }, 400.0f);
    Resultado r;
    // The wait can also end at its limit of 400, so the flag is read again here to tell a finish
    // from a timeout.
    r.terminada = logica->final_carrera;
    r.tiempo = rally::VariablesGlobales::tiempo_rally;
    for (const rally::Copiloto::Aviso& a : copiloto->Avisos()) {
        // A negative llegada keeps a call out of both the count and the lead. With words starting
        // at 10.0 and the bend reached at 13.5 the lead is 3.5; below 2.0 the call is also
        // printed, in either kind of run.
        if (a.llegada >= 0.0f) {
            ++r.avisos;
            r.menor_margen = std::min(r.menor_margen, a.llegada - a.inicio_voz);
            if (a.llegada - a.inicio_voz < 2.0f) {
                const rally::NotaCopiloto& n = copiloto->notas[static_cast<std::size_t>(a.nota)];
                std::printf(
                    "late call on %s: call %d of kind %d at %.1f m, said at %.2f s, reached "
                    "at %.2f s\n",
                    escena.c_str(), a.nota, static_cast<int>(n.tipo), n.desde, a.inicio_voz,
                    a.llegada);
            }
        }
    }
    std::vector<bool> dada(copiloto->notas.size(), false);
    for (const rally::Copiloto::Aviso& a : copiloto->Avisos()) {
        dada[static_cast<std::size_t>(a.nota)] = true;
    }
    for (std::size_t i = 0; i < dada.size(); ++i) {
        const rally::NotaCopiloto& n = copiloto->notas[i];
        // Calls within 30 of the first distance don't count as missed, nor do those at or beyond
        // the point the car got to. If distances start at 0, an ungiven call at 25 is ignored,
        // while one at 31 counts once the car has passed it.
        const bool delante = n.desde > copiloto->distancias.front() + 30.0f;
        r.sin_dar += !dada[i] && delante && n.desde < copiloto->Recorrido() ? 1 : 0;
    }
    const auto& frases = voz->Historial();
    for (std::size_t i = 1; i < frases.size(); ++i) {
        // Only neighbours are compared, which relies on the phrases being in spoken order. One
        // starting at 5.0 and lasting 1.2 ends at 6.2, so a next start at 6.0 overlaps; the 1e-3
        // absorbs rounding.
        if (frases[i].inicio < frases[i - 1].inicio + frases[i - 1].duracion - 1e-3f) {
            ++r.solapes;
        }
    }
    return r;
}

void BM_CopilotoEtapas(benchmark::State& state) {
    for (auto _ : state) {
        std::printf(
            "| stage | autopilot s | notes only s | ratio | calls | never given | least lead s | "
            "overlaps |\n");
        std::printf("|---|---|---|---|---|---|---|---|\n");
        float peor = 0.0f;
        for (const std::string_view escena : rally::VariablesGlobales::array_nombres_escenas) {
            const Resultado normal = Conducir(std::string(escena), false);
            const Resultado notas = Conducir(std::string(escena), true);
            // If either run fails to finish, the ratio is 99, which then also shows up as the
            // worst ratio.
            const float ratio =
                notas.terminada && normal.terminada ? notas.tiempo / normal.tiempo : 99.0f;
            peor = std::max(peor, ratio);
            std::printf("| %s | %.2f%s | %.2f%s | %.3f | %d | %d | %.2f | %d |\n",
                        std::string(escena).c_str(), normal.tiempo,
                        normal.terminada ? "" : " (DNF)", notas.tiempo,
                        notas.terminada ? "" : " (DNF)", ratio, normal.avisos, normal.sin_dar,
                        normal.menor_margen, normal.solapes);
            std::fflush(stdout);
        }
        state.counters["worst_ratio"] = peor;
    }
}
// One iteration is fixed because each pass drives every stage twice and prints the whole table.
BENCHMARK(BM_CopilotoEtapas)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
