// What the game makes of the values a save holds when they are not what it wrote: every value
// read is one the game can use, and each bad one is logged once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PistaPrueba.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/Coche.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

using VG = VariablesGlobales;

// The saved scheme as the number the save holds.
std::int64_t EsquemaGuardado() {
    // The getter returns an enum; as an integer it fits the same table column as the other
    // getters.
    return static_cast<int>(VG::GetControlSeleccionadoGuardado());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Collects the log lines above Info level while it is in scope, so a test can count the warnings
// caused by the reads that follow its construction.
class AvisosLog {
  public:
    // The listener writes to `lineas` through `this`. That member is declared before `id_`, so it
    // already exists when the listener is registered.
    AvisosLog()
        : id_(engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
              if (level != engine::LogLevel::Info) {
                  lineas.push_back(line);
              }
          })) {}
    ~AvisosLog() { engine::Log::RemoveListener(id_); }
    // A copy would hold the same id and remove the listener a second time, while the listener went
    // on writing to the first object.
    AvisosLog(const AvisosLog&) = delete;
    AvisosLog& operator=(const AvisosLog&) = delete;

    std::vector<std::string> lineas;

  private:
    int id_;
};

class ValoresGuardadosTest : public rally_test::JuegoTest {
  protected:
    engine::PreferencesStore& Store() { return *store; }
};

TEST_F(ValoresGuardadosTest, EveryIntegerOutsideItsRangeReadsAsItsDefaultWithOneLogLine) {
    // `guardado` goes straight into the store, past the setters, and `leido` is what the getter
    // must return. Equal values mark a row that is in range and must not log.
    struct Caso {
        const char* clave;
        std::int64_t guardado;
        std::function<std::int64_t()> leer;
        std::int64_t leido;
    };
    // Several rows sit at a limit: circuit 23 is kept and 24 is not, control scheme 2 is kept and
    // 7 is not. A bad season state falls back to 1, not 0. The A3 season keys depend on A3 being
    // the category selected at the start. In "EstrellasConseguidasRallyCrossA35" the category A3
    // is followed directly by index 5.
    const Caso casos[] = {
        {"Control", 7, EsquemaGuardado, 0},
        {"Control", -1, EsquemaGuardado, 0},
        {"Control", kIntMax, EsquemaGuardado, 0},
        {"Control", 2, EsquemaGuardado, 2},
        {"EXP", 3'000'000'000, VG::GetCreditos, 3'000'000'000},
        {"EXP", -5, VG::GetCreditos, 0},
        {"CocheSeleccionadoGuardado", 18, VG::GetCocheSeleccionadoGuardado, 0},
        {"Idioma", 2, VG::GetIdiomaSeleccionadoGuardado, 0},
        {"Estado_MundialA3", 3, VG::GetEstadoCampeonato, 1},
        {"Estado_MundialA3", -1, VG::GetEstadoCampeonato, 1},
        {"CircuitoActualMundialA3", 24, VG::GetIndiceCircuitoActualMundial, 0},
        {"CircuitoActualMundialA3", 23, VG::GetIndiceCircuitoActualMundial, 23},
        {"PUNTUACION_PLAYER_3_CATEGORIA_A3_CIRCUITO_4", kIntMax,
         [] { return VG::GetPuntuacion(3, 4); }, 0},
        {"EstrellasConseguidasRallyCrossA35", 4,
         [] { return VG::GetEstrellasConseguidasRallyCross(5); }, 0},
        {"NivelMejora_1_Coche_2", 11,
         [] { return VariablesGlobalesCoches::array_coches[2].GetNivelMejoraCoche(1); }, 0},
        {"CampeonatosGanadosA3", -2,
         [] { return VariablesGlobalesEstadisticas::GetCampeonatosGanados(Categoria::A3); }, 0},
    };
    for (const Caso& caso : casos) {
        Store().SetInt64(caso.clave, caso.guardado);
        // Created after the store is written, so only lines caused by the two reads are counted.
        AvisosLog log;
        EXPECT_EQ(caso.leer(), caso.leido) << caso.clave << " " << caso.guardado;
        // The second read must give the same result without a second line. Control appears with
        // three bad values in turn, and each must log, so the warning is not limited to one per
        // key.
        EXPECT_EQ(caso.leer(), caso.leido) << caso.clave << " " << caso.guardado;
        const bool fuera = caso.leido != caso.guardado;
        // Stops the test on a mismatch, because the next check indexes the first line and an empty
        // vector has none.
        ASSERT_EQ(log.lineas.size(), fuera ? 1u : 0u) << caso.clave << " " << caso.guardado;
        if (fuera) {
            EXPECT_NE(log.lineas[0].find(caso.clave), std::string::npos) << log.lineas[0];
        }
    }
    // Reading does not write the corrected value back: the save keeps what it held.
    EXPECT_EQ(Store().GetInt64("CocheSeleccionadoGuardado", 0), 18);
}

TEST_F(ValoresGuardadosTest, TimesThatCannotBeDrivenReadAsNoTime) {
    // Beyond the non-finite, zero and negative values, 1e30 is finite but far too long and 0.5 is
    // positive but too short. NaN fails every ordered comparison, so a check that only asks
    // whether a time is below or above a limit would let it through.
    for (const float guardado : {kNaN, 0.0f, -1.0f, kInf, 1e30f, 0.5f}) {
        Store().SetFloat("SCORE_ETAPA_5_A2", guardado);
        Store().SetFloat("SCORE_RALLY_CROSS_3_A1", guardado);
        Store().SetFloat("TiempoPrimerPuestoEtapa7CategoriaA3", guardado);
        EXPECT_EQ(VG::GetRecordEtapa(5, Categoria::A2), 300.0f) << guardado;
        EXPECT_EQ(VG::GetRecordRallyCross(3, Categoria::A1), 300.0f) << guardado;
        // A bad first-place time falls back to the built-in time for that stage, where the records
        // above fall back to a flat 300.
        EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(7, Categoria::A3),
                  VG::tiempos_primeros_puestosA3[7])
            << guardado;
    }
    Store().SetFloat("SCORE_ETAPA_5_A2", 71.25f);
    EXPECT_EQ(VG::GetRecordEtapa(5, Categoria::A2), 71.25f);
}

TEST_F(ValoresGuardadosTest, ALongDriverNameIsCutToTenCharacters) {
    Store().SetString("Nombre_Piloto_0", std::string(100'000, 'x'));
    EXPECT_EQ(VG::GetNombresPilotos(0), std::string(10, 'x'));
    // The limit counts characters, not bytes. "ÁngelÑandú" is ten characters but thirteen bytes in
    // UTF-8, because Á, Ñ and ú take two each; a cut at ten bytes would leave "ÁngelÑan".
    Store().SetString("Nombre_Piloto_0", "ÁngelÑandúSánchez");
    EXPECT_EQ(VG::GetNombresPilotos(0), "ÁngelÑandú");
    Store().SetString("Nombre_Piloto_0", "Ana");
    EXPECT_EQ(VG::GetNombresPilotos(0), "Ana");
}

TEST(ValoresGuardadosCocheTest, ADrivingSettingThatCannotBeDrivenReadsAsItsDefault) {
    coche_test::PistaPrueba pista;
    engine::PreferencesStore& store = engine::PreferencesStore::Active();
    for (const float guardado : {kNaN, 0.0f, -1.5f, kInf, 40.0f}) {
        store.SetFloat("SensibilidadControles", guardado);
        store.SetFloat("AjustesInputFrenos", guardado);
        // Called by hand to make the component read the settings again after each change to the
        // store. The two fallbacks differ, 1.5 and 2.5, so a mix-up between the settings would
        // show.
        pista.parametros->OnCreate();
        EXPECT_EQ(pista.parametros->sensibilidad_controles, 1.5f) << guardado;
        EXPECT_EQ(pista.parametros->input_frenos, 2.5f) << guardado;
    }
    store.SetFloat("SensibilidadControles", 2.0f);
    pista.parametros->OnCreate();
    EXPECT_EQ(pista.parametros->sensibilidad_controles, 2.0f);
    // The car steers with the setting read.
    pista.Acelerar(true);
    pista.Izquierda(true);
    pista.Frames(25);
    EXPECT_TRUE(std::isfinite(pista.control->input_giro));
    EXPECT_NE(pista.control->input_giro, 0.0f);
}

TEST_F(ValoresGuardadosTest, APurchaseTakesTheCreditsAndUnlocksTogether) {
    VG::SetCreditos(100'000);
    // The index is 14. The refusal must leave the credits at 100000.
    EXPECT_FALSE(VariablesGlobalesCoches::ComprarCoche(2 + 3 * 4));  // 524000: too dear
    EXPECT_EQ(VG::GetCreditos(), 100'000);
    EXPECT_TRUE(VariablesGlobalesCoches::ComprarCoche(1));  // 70000
    EXPECT_EQ(VG::GetCreditos(), 30'000);
    EXPECT_TRUE(VariablesGlobalesCoches::GetCocheDesbloqueado(1));
    EXPECT_FALSE(VariablesGlobalesCoches::ComprarCoche(1)) << "a car was paid for twice";
    EXPECT_EQ(VG::GetCreditos(), 30'000);

    Coche& coche = VariablesGlobalesCoches::array_coches[1];
    // The price rises with the level: 2000 and then 4000 take the 30000 credits to 24000.
    EXPECT_TRUE(coche.ComprarMejora(0));  // 2000
    EXPECT_TRUE(coche.ComprarMejora(0));  // 4000
    EXPECT_EQ(coche.GetNivelMejoraCoche(0), 2);
    EXPECT_EQ(VG::GetCreditos(), 24'000);
    // Level 10 is the highest an upgrade reaches, so the next purchase is refused. Index 4 is
    // refused as well, and neither attempt costs anything.
    coche.SetNivelMejoraCoche(0, 10);
    EXPECT_FALSE(coche.ComprarMejora(0));
    EXPECT_FALSE(coche.ComprarMejora(4));
    EXPECT_EQ(VG::GetCreditos(), 24'000);
}

TEST_F(ValoresGuardadosTest, CreditsBeyondTwoToThe31stAreKept) {
    // The shift needs a 64-bit operand, since 33 places do not fit a 32-bit int. The result is
    // 8589934592, which becomes 8589024592 once car 16 is paid for.
    const std::int64_t creditos = std::int64_t{1} << 33;
    VG::SetCreditos(creditos);
    EXPECT_EQ(VG::GetCreditos(), creditos);
    EXPECT_TRUE(VariablesGlobalesCoches::ComprarCoche(16));
    EXPECT_EQ(VG::GetCreditos(), creditos - 910'000);
}

}  // namespace
}  // namespace rally
