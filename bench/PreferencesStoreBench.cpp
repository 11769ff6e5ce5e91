#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PreferencesStore.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"

namespace {

namespace fs = std::filesystem;

// A store on a real file in a folder of its own under $TMPDIR, removed afterwards. It holds the
// points of a season in every category, as a player's saves do.
class StoreOnDisk {
  public:
    StoreOnDisk() {
        std::string pattern = (fs::temp_directory_path() / "rally-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        store_ = engine::PreferencesStore::Open(folder_ / "preferences.db");
        engine::PreferencesStore::SetActive(store_.get());
        for (rally::Categoria c :
             {rally::Categoria::A1, rally::Categoria::A2, rally::Categoria::A3}) {
            rally::VariablesGlobales::categoria_seleccionada = c;
            rally::VariablesGlobales::ReiniciarCampeonato();
        }
        rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
    }
    ~StoreOnDisk() {
        engine::PreferencesStore::SetActive(nullptr);
        store_.reset();
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }
    StoreOnDisk(const StoreOnDisk&) = delete;
    StoreOnDisk& operator=(const StoreOnDisk&) = delete;

    engine::PreferencesStore& Store() { return *store_; }

  private:
    fs::path folder_;
    std::unique_ptr<engine::PreferencesStore> store_;
};

void BM_PreferencesStoreSetInt(benchmark::State& state) {
    StoreOnDisk disk;
    int credits = 0;
    for (auto _ : state) {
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

// A new season: 290 writes, each its own transaction.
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

}  // namespace
