/*
 * Times the preferences store at three levels: single values, the game's batched saves, and the
 * opening of a damaged file. The single-value and game-state runs keep one StoreOnDisk alive for
 * the whole benchmark, so later passes write over what earlier ones stored. The damaged-file run
 * makes its own folder, keeps the spoiled bytes in memory and puts them back before each pass.
 * Every benchmark is repeated five times and reports only the aggregates.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/StoreOnDisk.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"

namespace {

namespace fs = std::filesystem;

using bench_support::StoreOnDisk;

void BM_PreferencesStoreSetInt(benchmark::State& state) {
    StoreOnDisk disk;
    int credits = 0;
    for (auto _ : state) {
        // The value rises on each pass (1, 2, 3), so no write repeats the number already stored.
        disk.Store().SetInt("EXP", ++credits);
    }
}
BENCHMARK(BM_PreferencesStoreSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PreferencesStoreGetInt(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            disk.Store().GetInt("PUNTUACION_PLAYER_7_CATEGORIA_A2_CIRCUITO_13", -1));
    }
}
BENCHMARK(BM_PreferencesStoreGetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A new season: 290 writes in one transaction.
void BM_ReiniciarCampeonato(benchmark::State& state) {
    StoreOnDisk disk;
    for (auto _ : state) {
        rally::VariablesGlobales::ReiniciarCampeonato();
    }
}
BENCHMARK(BM_ReiniciarCampeonato)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Everything a stage result saves, as one action: the twelve drivers' points, the credits, the
// record, the winning time, the next stage and the championships won.
void BM_ResultadoEtapaEnUnaTransaccion(benchmark::State& state) {
    StoreOnDisk disk;
    int etapa = 0;
    for (auto _ : state) {
        // Declared first in the pass, so it spans every write below and is closed inside the timed
        // part.
        engine::StoreTransaction resultado;
        for (int piloto = 0; piloto < rally::VariablesGlobales::kNumeroPilotos; ++piloto) {
            // Points fall by one per driver: 25 for driver 0, 24 for driver 1, down to 14 for the
            // twelfth.
            rally::VariablesGlobales::SetPuntuacion(piloto, etapa, 25 - piloto);
        }
        rally::VariablesGlobales::SetCreditos(rally::VariablesGlobales::GetCreditos() + 5000);
        rally::VariablesGlobales::SetRecordEtapa(etapa, rally::Categoria::A3, 95.5f);
        rally::VariablesGlobales::SetTiempoPrimerPuestoEtapa(etapa, rally::Categoria::A3, 95.0f);
        rally::VariablesGlobales::SetIndiceCircuitoActualMundial((etapa + 1) % 24);
        rally::VariablesGlobales::SetEstadoCampeonato(rally::VariablesGlobales::kCampeonatoEnCurso);
        // Stages run from 0 to 23 and wrap, so after 23 comes 0 and long runs reuse the same
        // stages.
        etapa = (etapa + 1) % 24;
    }
}
BENCHMARK(BM_ResultadoEtapaEnUnaTransaccion)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Opening a save of 1,000 values whose middle page is garbage: it is copied aside and every
// readable row goes into a fresh save.
void BM_AbrirSaveDanadoDeMilFilas(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "rally-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern names a real folder only after
    // this call succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path file = folder / "preferences.db";
    {
        auto store = engine::PreferencesStore::Open(file);
        // Declared after the store, so it is destroyed first; both are gone before the file is
        // read back below.
        engine::StoreTransaction all(*store);
        for (int i = 0; i < 1000; ++i) {
            store->SetString("Nombre_" + std::to_string(i), std::string(60, 'n'));
        }
    }
    std::vector<char> damaged;
    {
        std::ifstream in(file, std::ios::binary);
        damaged.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The fixed seed gives the same garbage, and so the same repair work, on every run.
    std::mt19937 random(5);
    // Integer division rounds down to a page start: 100,000 bytes make 24 whole pages, half is 12,
    // so the garbage starts at byte 49,152.
    const std::size_t middle = damaged.size() / 4096 / 2 * 4096;
    for (std::size_t i = middle; i < middle + 4096 && i < damaged.size(); ++i) {
        damaged[i] = static_cast<char>(random());
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Opening changes the folder, so it is emptied and the damaged file rewritten, with the
        // clock stopped, before each pass.
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            std::ofstream out(file, std::ios::binary);
            out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
        }
        state.ResumeTiming();
        auto store = engine::PreferencesStore::Open(file);
        benchmark::DoNotOptimize(store->GetString("Nombre_0", ""));
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_AbrirSaveDanadoDeMilFilas)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
