#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PreferencesStore.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"

namespace bench_support {

// A store on a real file in a folder of its own under $TMPDIR, removed afterwards. It holds the
// points of a season in every category, as a player's saves do.
class StoreOnDisk {
  public:
    StoreOnDisk() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rally-bench-XXXXXX").string();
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
            std::filesystem::remove_all(folder_);
        }
    }
    StoreOnDisk(const StoreOnDisk&) = delete;
    StoreOnDisk& operator=(const StoreOnDisk&) = delete;

    engine::PreferencesStore& Store() { return *store_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::PreferencesStore> store_;
};

}  // namespace bench_support
