// The game killed at random moments while it saves player actions (stage results, purchases, new
// seasons) through its own functions: after every kill the save is sound, holds every action the
// game had finished, and holds no part of an unfinished one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "game/state/Coche.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"

namespace rally {
namespace {

namespace fs = std::filesystem;
using VG = VariablesGlobales;

// The writes a stage result makes, as one action.
void ResultadoEtapa(int accion) {
    engine::StoreTransaction resultado;
    const int etapa = VG::GetIndiceCircuitoActualMundial();
    for (int piloto = 0; piloto < VG::kNumeroPilotos; ++piloto) {
        VG::SetPuntuacion(piloto, etapa, (accion + piloto) % 26);
    }
    VG::SetCreditos(VG::GetCreditos() + 3500 + accion);
    VG::SetRecordEtapa(etapa, Categoria::A3, 200.0f - static_cast<float>(accion) * 0.25f);
    if (etapa >= VG::kNumeroEtapas - 1) {
        VG::SetEstadoCampeonato(VG::kCampeonatoCompletado);
    } else {
        VG::SetIndiceCircuitoActualMundial(etapa + 1);
    }
}

// Action `accion` of a fixed career: results, purchases and a new season now and then, each
// saved as the game saves it.
void Accion(int accion) {
    switch (accion % 7) {
        case 3:
            VariablesGlobalesCoches::ComprarCoche(1 + accion % 4);
            break;
        case 5:
            VariablesGlobalesCoches::array_coches[0].ComprarMejora(accion % 4);
            break;
        case 6:
            VG::ReiniciarCampeonato();
            break;
        default:
            ResultadoEtapa(accion);
            break;
    }
}

// Everything the actions write, in one list.
std::vector<double> Valores() {
    std::vector<double> valores = {static_cast<double>(VG::GetCreditos()),
                                   static_cast<double>(VG::GetEstadoCampeonato()),
                                   static_cast<double>(VG::GetIndiceCircuitoActualMundial())};
    for (int etapa = 0; etapa < VG::kNumeroEtapas; ++etapa) {
        for (int piloto = 0; piloto < VG::kNumeroPilotos; ++piloto) {
            valores.push_back(VG::GetPuntuacion(piloto, etapa));
        }
        valores.push_back(VG::GetRecordEtapa(etapa, Categoria::A3));
    }
    for (int coche = 0; coche < 5; ++coche) {
        valores.push_back(VariablesGlobalesCoches::GetCocheDesbloqueado(coche) ? 1 : 0);
    }
    for (int mejora = 0; mejora < Coche::kNumeroMejoras; ++mejora) {
        valores.push_back(VariablesGlobalesCoches::array_coches[0].GetNivelMejoraCoche(mejora));
    }
    return valores;
}

// The save after each number of actions of the career, played in memory.
class Carrera {
  public:
    const std::vector<double>& ValoresTras(int acciones) {
        engine::PreferencesStore::SetActive(store_.get());
        while (static_cast<int>(valores_.size()) <= acciones) {
            if (!valores_.empty()) {
                Accion(static_cast<int>(valores_.size()) - 1);
            }
            valores_.push_back(Valores());
        }
        engine::PreferencesStore::SetActive(nullptr);
        return valores_[static_cast<std::size_t>(acciones)];
    }

  private:
    std::unique_ptr<engine::PreferencesStore> store_ = engine::PreferencesStore::Open(":memory:");
    std::vector<std::vector<double>> valores_;
};

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Plays the career on from action `desde`, telling the parent each finished action.
[[noreturn]] void Jugar(const fs::path& file, int desde, int aviso) {
    auto store = engine::PreferencesStore::Open(file);
    engine::PreferencesStore::SetActive(store.get());
    VG::categoria_seleccionada = Categoria::A3;
    for (int accion = desde;; ++accion) {
        Accion(accion);
        if (write(aviso, &accion, sizeof accion) != sizeof accion) {
            _exit(2);
        }
    }
}

std::optional<int> LeerAviso(int fd) {
    int accion = 0;
    if (read(fd, &accion, sizeof accion) != sizeof accion) {
        return std::nullopt;
    }
    return accion;
}

TEST(GuardadoInterrumpidoTest, EveryFinishedActionSurvivesAKillAndNoHalfActionIsSaved) {
    std::string pattern = (fs::temp_directory_path() / "rally-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "preferences.db";
    std::mt19937 random(15);
    Carrera carrera;
    int terminadas = 0;
    for (int ronda = 0; ronda < 30; ++ronda) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            close(fds[0]);
            Jugar(file, terminadas, fds[1]);
        }
        close(fds[1]);
        const int objetivo = terminadas + 1 + static_cast<int>(random() % 6);
        while (std::optional<int> accion = LeerAviso(fds[0])) {
            ASSERT_EQ(*accion, terminadas);
            if (++terminadas == objetivo) {
                usleep(static_cast<useconds_t>(random() % 3000));
                kill(hijo, SIGKILL);
                break;
            }
        }
        // Actions acknowledged while the kill was on its way are finished too.
        while (std::optional<int> accion = LeerAviso(fds[0])) {
            ASSERT_EQ(*accion, terminadas);
            ++terminadas;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(hijo, &status, 0), hijo);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << ronda << ": status " << status;

        ASSERT_EQ(IntegrityCheck(file), "ok") << "round " << ronda;
        auto store = engine::PreferencesStore::Open(file);
        ASSERT_EQ(store->Condition(), engine::SaveCondition::Saving);
        engine::PreferencesStore::SetActive(store.get());
        const std::vector<double> guardado = Valores();
        engine::PreferencesStore::SetActive(nullptr);
        store.reset();
        // The action under way when the kill came may have been saved whole, or not at all.
        if (guardado == carrera.ValoresTras(terminadas + 1)) {
            ++terminadas;
        } else {
            ASSERT_EQ(guardado, carrera.ValoresTras(terminadas))
                << "round " << ronda << ": the save is neither the one after the " << terminadas
                << " finished actions nor the one after the next";
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace rally
