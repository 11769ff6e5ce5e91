/*
 * Checks how ghost runs are saved, read back and exported, against a real store file. The fixture
 * opens one database per test and makes it the active store, which the static FantasmasGuardados
 * calls work on without being handed it. Each test starts from Carrera, whose runs differ in
 * nothing but their time, and compares stored or exported bytes with what the ghost encodes to. A
 * store has to be active before a ghost is saved or read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "game/replay/CarreraGrabada.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/PistaGrabada.h"

namespace {

using rally::ArchivoFantasma;
using rally::FantasmasGuardados;

constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";

// Samples and encoded bytes come from the same track, so the two forms of the ghost agree. x runs
// from 10 to 10 + 0.8 * 89 = 81.2.
rally::CarreraGrabada Carrera(float tiempo) {
    rally::PistaGrabada pista;
    for (int n = 0; n < 90; ++n) {
        rally::MuestraCoche m;
        m.posicion = {10.0f + 0.8f * static_cast<float>(n), 2.0f, 5.0f};
        m.velocidad = 24.0f;
        pista.Anadir(m);
    }
    rally::CarreraGrabada carrera;
    carrera.fantasma.escena = kEtapa;
    carrera.fantasma.categoria = 2;
    carrera.fantasma.tiempo = tiempo;
    carrera.fantasma.muestras = pista.Muestras();
    carrera.fantasma.datos = pista.Bytes();
    carrera.terminada = true;
    return carrera;
}

class FantasmasGuardadosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::remove(ruta);
        Abrir();
    }
    void TearDown() override {
        // The active pointer is a plain one taken from store.get(), so it is cleared before the
        // store it points to is destroyed.
        engine::PreferencesStore::SetActive(nullptr);
        store.reset();
        for (const char* sufijo : {"", "-wal", "-shm", ".lock"}) {
            std::filesystem::remove(ruta.string() + sufijo);
        }
    }
    void Abrir() {
        engine::PreferencesStore::SetActive(nullptr);
        // The old store is closed before the same file is opened again; assigning straight from
        // Open would keep both alive at once.
        store.reset();
        store = engine::PreferencesStore::Open(ruta);
        engine::PreferencesStore::SetActive(store.get());
    }

    // One file per test: CTest runs the tests side by side.
    std::filesystem::path ruta =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    std::unique_ptr<engine::PreferencesStore> store;
};

TEST_F(FantasmasGuardadosTest, TheBestRunIsKeptAndItsBytesSurviveClosingTheSave) {
    {
        engine::StoreTransaction resultado;
        store->SetInt("Creditos", 500);
        EXPECT_TRUE(FantasmasGuardados::GuardarSiMejor(Carrera(100.0f)));
    }
    EXPECT_FALSE(FantasmasGuardados::GuardarSiMejor(Carrera(101.0f)));
    // 50 s would beat the stored 100 s, so the unfinished flag alone can cause the refusal.
    rally::CarreraGrabada retirada = Carrera(50.0f);
    retirada.terminada = false;
    EXPECT_FALSE(FantasmasGuardados::GuardarSiMejor(retirada));
    const std::vector<std::uint8_t> bytes = store->GetBlob(FantasmasGuardados::Clave(kEtapa, 2));

    // Reopening makes the checks below read what reached the file.
    Abrir();
    EXPECT_EQ(store->GetBlob(FantasmasGuardados::Clave(kEtapa, 2)), bytes);
    const auto leido = FantasmasGuardados::Leer(kEtapa, 2);
    ASSERT_TRUE(leido.has_value());
    EXPECT_FLOAT_EQ(leido->tiempo, 100.0f);
    EXPECT_EQ(leido->Escribir(), bytes);
    EXPECT_FALSE(FantasmasGuardados::Leer(kEtapa, 1).has_value()) << "another category";
    EXPECT_TRUE(FantasmasGuardados::GuardarSiMejor(Carrera(99.0f)));
}

TEST_F(FantasmasGuardadosTest, ADamagedGhostIsDroppedWithOneLineAndTheRestOfTheSaveStays) {
    store->SetInt("Creditos", 500);
    std::vector<std::uint8_t> bytes = Carrera(100.0f).fantasma.Escribir();
    // One flipped bit leaves the length unchanged, so the damage has to show in the content.
    bytes[bytes.size() / 2] ^= 0x40;
    store->SetBlob(FantasmasGuardados::Clave(kEtapa, 2), bytes);

    std::vector<std::string> lineas;
    const int escucha = engine::Log::AddListener(
        [&](engine::LogLevel, const std::string& linea) { lineas.push_back(linea); });
    EXPECT_FALSE(FantasmasGuardados::Leer(kEtapa, 2).has_value());
    // The first read drops the blob, so this one finds an empty slot and logs nothing: one line
    // for two reads.
    EXPECT_FALSE(FantasmasGuardados::Leer(kEtapa, 2).has_value());
    engine::Log::RemoveListener(escucha);
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_NE(lineas[0].find("ghost"), std::string::npos) << lineas[0];
    EXPECT_TRUE(store->GetBlob(FantasmasGuardados::Clave(kEtapa, 2)).empty());
    EXPECT_EQ(store->GetInt("Creditos", 0), 500);
    // Slower than the damaged 100 s run, yet accepted because the slot is empty again.
    EXPECT_TRUE(FantasmasGuardados::GuardarSiMejor(Carrera(120.0f)));
}

TEST_F(FantasmasGuardadosTest, AnExportedGhostGoesIntoTheGameFolderUnderItsOwnName) {
    const std::filesystem::path datos =
        std::filesystem::path(::testing::TempDir()) / "datos_exportacion";
    const char* antes = std::getenv("XDG_DATA_HOME");
    // Copied now, because setenv may invalidate the pointer getenv returned.
    const std::string anterior = antes != nullptr ? antes : "";
    setenv("XDG_DATA_HOME", datos.c_str(), 1);
    rally::CarreraGrabada carrera = Carrera(100.0f);
    // Dots, slashes and the space each become an underscore, so "../../" gives six of them; the
    // category 2 is appended.
    carrera.fantasma.escena = "../../etc/RALLY X";
    std::string problema;
    const auto ruta_exportada = FantasmasGuardados::Exportar(carrera.fantasma, problema);
    ASSERT_TRUE(ruta_exportada.has_value()) << problema;
    EXPECT_EQ(ruta_exportada->parent_path(), engine::PreferencesStore::DataFolder() / "fantasmas");
    EXPECT_EQ(ruta_exportada->filename().string(), "______etc_RALLY_X_2.fantasma");
    const auto leido = ArchivoFantasma::LeerArchivo(*ruta_exportada, problema);
    ASSERT_TRUE(leido.has_value()) << problema;
    EXPECT_EQ(leido->Escribir(), carrera.fantasma.Escribir());
    std::filesystem::remove_all(datos);
    if (antes != nullptr) {
        setenv("XDG_DATA_HOME", anterior.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
