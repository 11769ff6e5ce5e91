/*
 * Pins down the race calendar and the driver list kept in the static state of VG: names, default
 * and stored winning times, the random draw of the computer drivers' times, display names and
 * scene loading. Most tests choose a category and a stage index, call one function of VG and then
 * read the static fields it filled, so the choice has to come before the call. Random draws are
 * made repeatable by seeding the engine's generator. Scene loading needs a live runtime, so it has
 * its own fixture on top of the plain one, while the last test depends on there being no runtime
 * at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/state/Piloto.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

using VG = VariablesGlobales;

// Collects every line logged during a test, whatever its level, so that a test can count the
// complaints it provoked.
class CalendarioTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        // The listener captures this fixture, so the id must be kept: TearDown uses it to unhook
        // the callback before the log vector is destroyed.
        log_id = engine::Log::AddListener(
            [this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { engine::Log::RemoveListener(log_id); }

    // Draws the stage about to be driven, whose stored winning time is `t`, and checks the bounds
    // that every draw must keep.
    void DibujarYComprobar(float t) {
        // The call takes no arguments: category and stage come from the static state, which the
        // caller must have set to match `t`.
        VG::EstablecerTiempoPrimerPuestoEtapaActual();
        const float primero = VG::tiempo_primer_puesto;
        // For t = 109 the winning time must lie between 109.5 and 110.5. A failed ASSERT here
        // leaves just this helper, so callers have to check for fatal failures themselves.
        ASSERT_GE(primero, t + 0.5f);
        ASSERT_LE(primero, t + 1.5f);
        // Starts at 1 because entry 0 is the player, whose time is not drawn.
        for (int i = 1; i < VG::kNumeroPilotos; ++i) {
            const float tiempo = VG::array_pilotos[i].GetTiempoEtapa();
            // Drivers 1 to 3 finish at most 1 s behind the winning time, the others between 1 and
            // 10 s behind it. With a winning time of 110, driver 3 lands in 110 to 111 and driver
            // 4 in 111 to 120.
            const float minimo = i < 4 ? 0.0f : 1.0f;
            const float maximo = i < 4 ? 1.0f : 10.0f;
            ASSERT_GE(tiempo, primero + minimo) << "driver " << i;
            ASSERT_LE(tiempo, primero + maximo) << "driver " << i;
        }
    }

    std::vector<std::string> log;
    int log_id = 0;
};

// One row of the expected calendar. The three numbers are the default winning times in seconds for
// categories A1, A2 and A3.
struct Etapa {
    std::string_view corto;
    std::string_view largo;
    std::string_view escena;
    float a1, a2, a3;
};

// Typed out again from the calendar as the designers gave it, to catch a slip in either copy.
constexpr std::array<Etapa, 24> kCalendario = {{
    {"GB1", "Rally Gran Bretaña 1", "RALLY_0_ETAPA_1_GRAN_BRETANA", 103, 106, 109},
    {"GB2", "Rally Gran Bretaña 2", "RALLY_0_ETAPA_2_GRAN_BRETANA", 99, 102, 104},
    {"FI1", "Rally Finlandia 1", "RALLY_1_ETAPA_1_FINLANDIA", 104, 107, 110},
    {"FI2", "Rally Finlandia 2", "RALLY_1_ETAPA_2_FINLANDIA", 106, 109, 112},
    {"MX1", "Rally México 1", "RALLY_2_ETAPA_1_MEXICO", 115, 118, 121},
    {"MX2", "Rally México 2", "RALLY_2_ETAPA_2_MEXICO", 111, 114, 117},
    {"NZ1", "Rally Nueva Zelanda 1", "RALLY_3_ETAPA_1_NUEVA_ZELANDA", 87, 90, 92},
    {"NZ2", "Rally Nueva Zelanda 2", "RALLY_3_ETAPA_2_NUEVA_ZELANDA", 84, 86, 89},
    {"CO1", "Rally Corcega 1", "RALLY_4_ETAPA_1_CORCEGA", 70, 72, 74},
    {"CO2", "Rally Córcega 2", "RALLY_4_ETAPA_2_CORCEGA", 65, 67, 69},
    {"PO1", "Rally Portugal 1", "RALLY_5_ETAPA_1_PORTUGAL", 79, 81, 83},
    {"PO2", "Rally Portugal 2", "RALLY_5_ETAPA_2_PORTUGAL", 77, 79, 81},
    {"ES1", "Rally España 1", "RALLY_6_ETAPA_1_SPAIN", 80, 82, 84},
    {"ES2", "Rally España 2", "RALLY_6_ETAPA_2_SPAIN", 78, 80, 82},
    {"SU1", "Rally Suecia 1", "RALLY_7_ETAPA_1_SUECIA", 91, 94, 96},
    {"SU2", "Rally Suecia 2", "RALLY_7_ETAPA_2_SUECIA", 89, 92, 94},
    {"KE1", "Rally Kenya 1", "RALLY_8_ETAPA_1_KENYA", 89, 92, 94},
    {"KE2", "Rally Kenya 2", "RALLY_8_ETAPA_2_KENYA", 82, 84, 86},
    {"AR1", "Rally Argentina 1", "RALLY_9_ETAPA_1_ARGENTINA", 91, 94, 96},
    {"AR2", "Rally Argentina 2", "RALLY_9_ETAPA_2_ARGENTINA", 94, 96, 99},
    {"AU1", "Rally Australia 1", "RALLY_10_ETAPA_1_AUSTRALIA", 121, 124, 128},
    {"AU2", "Rally Australia 2", "RALLY_10_ETAPA_2_AUSTRALIA", 121, 124, 128},
    {"MA1", "Rally Marruecos 1", "RALLY_11_ETAPA_1_MARRUECOS", 73, 75, 77},
    {"MA2", "Rally Marruecos 2", "RALLY_11_ETAPA_2_MARRUECOS", 70, 72, 74},
}};

TEST_F(CalendarioTest, StageTablesNamesAndDefaultWinningTimes) {
    for (int i = 0; i < VG::kNumeroEtapas; ++i) {
        // The row number is the stage index, with two stages to a rally: index 9 is rally 9 / 2 =
        // 4, second stage, hence RALLY_4_ETAPA_2_CORCEGA. Moving a row therefore breaks the test
        // even if its contents are right.
        const Etapa& e = kCalendario[i];
        SCOPED_TRACE("stage " + std::to_string(i));
        EXPECT_EQ(VG::array_nombres_cortos_etapas[i], e.corto);
        EXPECT_EQ(VG::array_nombres_largos_etapas[i], e.largo);
        EXPECT_EQ(VG::array_nombres_escenas[i], e.escena);
        // Nothing stored yet: every category reads its own default table.
        EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(i, Categoria::A1), e.a1);
        EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(i, Categoria::A2), e.a2);
        EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(i, Categoria::A3), e.a3);
    }
}

TEST_F(CalendarioTest, PlayersBetterTimeBecomesTheWinningTimeOfThatCategoryOnly) {
    VG::SetTiempoPrimerPuestoEtapa(0, Categoria::A3, 100.0f);
    // Reads the raw key, because saved games depend on its exact spelling. The fallback of 0
    // cannot be mistaken for the stored 100.
    EXPECT_EQ(store->GetFloat("TiempoPrimerPuestoEtapa0CategoriaA3", 0.0f), 100.0f);
    EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(0, Categoria::A3), 100.0f);
    // Neighbours in both directions keep their defaults: the same stage in A2 stays at 106, and
    // the next stage in A3 at 104.
    EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(0, Categoria::A2), 106.0f);
    EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(1, Categoria::A3), 104.0f);

    // Stage 10 and stage 1 must not share a key.
    VG::SetTiempoPrimerPuestoEtapa(10, Categoria::A1, 70.0f);
    EXPECT_EQ(store->GetFloat("TiempoPrimerPuestoEtapa10CategoriaA1", 0.0f), 70.0f);
    // 99 is the A1 default of stage 1; a key shared with stage 10 would give 70 here.
    EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(1, Categoria::A1), 99.0f);
}

TEST_F(CalendarioTest, ComputerTimesStayWithinTheirBandsAroundTheWinningTime) {
    struct Caso {
        Categoria categoria;
        int etapa;
        float guardado;  // stored winning time, or 0 for none
        float t;         // the winning time the draw starts from
    };
    // Order matters. The second case stores 100 s for A3 on stage 0 and nothing clears it between
    // cases, so the case expecting the default of 109 has to run first. The A2 case on the same
    // stage still sees its own default.
    const std::vector<Caso> casos = {
        {Categoria::A3, 0, 0.0f, 109.0f},    // fresh: the A3 default of stage 0
        {Categoria::A3, 0, 100.0f, 100.0f},  // after the player drove it in 100 s
        {Categoria::A2, 0, 0.0f, 106.0f},
        {Categoria::A1, 9, 0.0f, 65.0f},  // the stage index of the selected category is used
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE("category " + std::string(TextoCategoria(caso.categoria)) + ", stage " +
                     std::to_string(caso.etapa));
        // The category goes first, since the index setter takes no category and writes to the
        // selected one.
        VG::categoria_seleccionada = caso.categoria;
        VG::SetIndiceCircuitoActualMundial(caso.etapa);
        if (caso.guardado > 0.0f) {
            VG::SetTiempoPrimerPuestoEtapa(caso.etapa, caso.categoria, caso.guardado);
        }
        // Each minimum starts at 10 and each maximum at 0, the far ends of the possible gaps, so
        // the first draws replace them.
        float hueco_cabeza_min = 10.0f, hueco_cabeza_max = 0.0f;
        float hueco_resto_min = 10.0f, hueco_resto_max = 0.0f;
        // 300 fixed seeds give 900 gaps for the three leading drivers and 2400 for the other
        // eight, and the same ones on each run.
        for (int semilla = 0; semilla < 300; ++semilla) {
            engine::Random::Seed(semilla);
            // Without this wrapper a failed bound inside the helper would not stop the loop, and
            // later seeds would bury the first failure.
            ASSERT_NO_FATAL_FAILURE(DibujarYComprobar(caso.t));
            for (int i = 1; i < VG::kNumeroPilotos; ++i) {
                const float hueco =
                    VG::array_pilotos[i].GetTiempoEtapa() - VG::tiempo_primer_puesto;
                // References pick the band's accumulators, so one pair of updates serves both
                // groups.
                float& minimo = i < 4 ? hueco_cabeza_min : hueco_resto_min;
                float& maximo = i < 4 ? hueco_cabeza_max : hueco_resto_max;
                minimo = std::min(minimo, hueco);
                maximo = std::max(maximo, hueco);
            }
        }
        // The draws cover their whole bands, not some narrower part of them.
        EXPECT_LT(hueco_cabeza_min, 0.05f);
        EXPECT_GT(hueco_cabeza_max, 0.95f);
        EXPECT_LT(hueco_resto_min, 1.2f);
        EXPECT_GT(hueco_resto_max, 9.8f);
    }
}

TEST_F(CalendarioTest, DrawTakesTheWinningTimeFirstThenDriversOneToElevenInOrder) {
    // A value no draw could give here, so that any write to the player's record shows up at the
    // end.
    VG::array_pilotos[0].SetTiempoEtapa(42.0f);
    engine::Random::Seed(1234);
    // The range is 109 + 0.5 to 109 + 1.5, the A3 default of stage 0, so this test relies on that
    // category and stage being selected at the start.
    const float primero = engine::Random::Range(109.5f, 110.5f);
    std::vector<float> esperados;
    for (int i = 1; i < VG::kNumeroPilotos; ++i) {
        // Repeats the draw by hand, one random number per driver. The order of the calls is the
        // point: an extra or swapped draw shifts the later numbers.
        esperados.push_back(primero + (i < 4 ? engine::Random::Range(0.0f, 1.0f)
                                             : engine::Random::Range(1.0f, 10.0f)));
    }

    // The same seed restarts the sequence, so the real draw receives the numbers used above.
    engine::Random::Seed(1234);
    VG::EstablecerTiempoPrimerPuestoEtapaActual();
    EXPECT_EQ(VG::tiempo_primer_puesto, primero);
    std::vector<float> obtenidos;
    for (int i = 1; i < VG::kNumeroPilotos; ++i) {
        obtenidos.push_back(VG::array_pilotos[i].GetTiempoEtapa());
    }
    // Exact comparison of floats works because both sides add the same numbers in the same way.
    EXPECT_EQ(obtenidos, esperados);
    EXPECT_EQ(VG::array_pilotos[0].GetTiempoEtapa(), 42.0f) << "the player's time is not drawn";
}

TEST_F(CalendarioTest, DriversStartWithTheirDefaultNamesAndNamesCanBeStored) {
    const std::array<std::string_view, 12> nombres = {"-----",   "Robert", "Louis",    "Brad",
                                                      "Michael", "Kevin",  "Fernando", "Carlos",
                                                      "William", "Kurt",   "Matt",     "Marcus"};
    for (int i = 0; i < VG::kNumeroPilotos; ++i) {
        EXPECT_EQ(VG::array_pilotos[i].GetNombre(), nombres[i]);
        // With nothing stored, the stored-name lookup falls back to the same defaults as the
        // records.
        EXPECT_EQ(VG::GetNombresPilotos(i), nombres[i]);
        EXPECT_EQ(VG::array_pilotos[i].GetPosicionEtapa(), 0);
        EXPECT_EQ(VG::array_pilotos[i].GetPuntuacionEtapa(), 0);
    }

    // Indices 0 and 11 are the two ends of the driver list; index 1, checked below, must stay
    // untouched.
    VG::SetNombresPilotos("Ana", 0);
    VG::SetNombresPilotos("Zoe", 11);
    EXPECT_EQ(store->GetString("Nombre_Piloto_0", ""), "Ana");
    EXPECT_EQ(VG::GetNombresPilotos(11), "Zoe");
    EXPECT_EQ(VG::GetNombresPilotos(1), "Robert");
    // The stage records keep the default names: the results list the player as "-----".
    EXPECT_EQ(VG::array_pilotos[0].GetNombre(), "-----");
}

TEST_F(CalendarioTest, AFreshStartPutsTheDriversBack) {
    VG::array_pilotos[3].SetNombre("Otro");
    VG::array_pilotos[3].SetTiempoEtapa(95.0f);
    VG::array_pilotos[3].SetPosicionEtapa(4);
    VG::array_pilotos[3].SetPuntuacionEtapa(8);
    // Every field changed above has to return to its starting value, the name included; a field
    // added to the driver record needs the same treatment.
    VG::ReiniciarEstadoEnMemoria();
    EXPECT_EQ(VG::array_pilotos[3].GetNombre(), "Brad");
    EXPECT_EQ(VG::array_pilotos[3].GetTiempoEtapa(), 0.0f);
    EXPECT_EQ(VG::array_pilotos[3].GetPosicionEtapa(), 0);
    EXPECT_EQ(VG::array_pilotos[3].GetPuntuacionEtapa(), 0);
}

TEST_F(CalendarioTest, DisplayNameOfTheStageOrCircuitAboutToBeDriven) {
    struct Caso {
        Categoria categoria;
        int etapa;
        std::string_view nombre;
    };
    // A3 is set to 9 and then to 8, so 8 is the index A3 is left with when the A2 and A1 rows have
    // run. The check after the loop depends on this.
    for (const Caso& caso : std::vector<Caso>{{Categoria::A3, 9, "Rally Córcega 2"},
                                              {Categoria::A3, 8, "Rally Corcega 1"},
                                              {Categoria::A2, 0, "Rally Gran Bretaña 1"},
                                              {Categoria::A1, 23, "Rally Marruecos 2"}}) {
        VG::categoria_seleccionada = caso.categoria;
        VG::SetIndiceCircuitoActualMundial(caso.etapa);
        // The text is a stored field, not computed on reading, so it has to be refreshed after
        // each change of category or index.
        VG::EstablecerParametrosCircuitoActualCampeonatoMundial();
        EXPECT_EQ(VG::circuito_texto_escenas, caso.nombre);
    }
    // The index of another category does not leak into the selected one.
    VG::categoria_seleccionada = Categoria::A3;
    VG::EstablecerParametrosCircuitoActualCampeonatoMundial();
    EXPECT_EQ(VG::circuito_texto_escenas, "Rally Corcega 1");

    for (int k = 0; k < VG::kNumeroCircuitosRallyCross; ++k) {
        VG::indice_circuito_rally_cross_actual = k;
        VG::EstablecerParametrosCircuitoRallyCross();
        // Circuits count from 0 in the index but from 1 in the text: index 0 shows as "Rally Cross
        // 1".
        EXPECT_EQ(VG::circuito_texto_escenas, "Rally Cross " + std::to_string(k + 1));
        EXPECT_EQ(VG::GetIndiceCircuitoActualRallyCross(), k);
    }
}

// A saved stage index outside the calendar reads as the first stage.
TEST_F(CalendarioTest, AStageIndexOutsideTheCalendarIsLoggedAndReadsAsTheFirstStage) {
    // Valid indices run from 0 to 23, so 24 is the first one past the end.
    VG::SetIndiceCircuitoActualMundial(24);
    VG::EstablecerParametrosCircuitoActualCampeonatoMundial();
    EXPECT_EQ(VG::circuito_texto_escenas, "Rally Gran Bretaña 1");
    // A bad stage gives a winning time of 300 and a bad driver an empty name, instead of reading
    // outside the tables.
    EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(-1, Categoria::A3), 300.0f);
    EXPECT_EQ(VG::GetNombresPilotos(12), "");
    // A lower bound, so a bad index that is read and logged more than once does not fail the test.
    EXPECT_GE(log.size(), 3u);
}

// Adds a running game in which every stage and circuit scene is registered, so that a load request
// can be followed to the active scene.
class CargaEscenasTest : public CalendarioTest {
  protected:
    void SetUp() override {
        // Hiding the base SetUp without calling it would leave the log listener uninstalled.
        CalendarioTest::SetUp();
        for (std::string_view escena : VG::array_nombres_escenas) {
            Registrar(std::string(escena));
        }
        for (int k = 0; k < VG::kNumeroCircuitosRallyCross; ++k) {
            // Scene names keep the index counted from 0, unlike the text shown for the same
            // circuit.
            Registrar("CIRCUITO_RALLYCROSS_" + std::to_string(k));
        }
    }
    void Registrar(const std::string& nombre) {
        // An empty builder is enough, as the tests look just at the active scene's name.
        runtime.GetLoader().Register(nombre, [](engine::Scene&) {});
    }
    std::string Cargada() { return runtime.ActiveScene().Name(); }

    // Must stay above the host, which is built from it and has to be destroyed before it.
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(CargaEscenasTest, LoadsTheSceneOfTheCurrentStageOrCircuitOnTheNextFrame) {
    for (int i = 0; i < VG::kNumeroEtapas; ++i) {
        VG::SetIndiceCircuitoActualMundial(i);
        VG::GestionarCargaSiguienteCircuitoMundial();
        // The request alone does not switch scenes here; the frame does.
        host.Step();
        EXPECT_EQ(Cargada(), kCalendario[i].escena);
    }
    // The loop moved the index of the category selected at the start and left it at 23. A1 still
    // has its own 0, so the first stage loads.
    VG::categoria_seleccionada = Categoria::A1;
    VG::GestionarCargaSiguienteCircuitoMundial();
    host.Step();
    EXPECT_EQ(Cargada(), "RALLY_0_ETAPA_1_GRAN_BRETANA") << "A1 has its own stage index";

    // Index 10 adds a two-digit name to the one-digit ones.
    for (int k : {0, 1, 10}) {
        VG::indice_circuito_rally_cross_actual = k;
        VG::CargarEscenaCircuitoRallyCross();
        host.Step();
        EXPECT_EQ(Cargada(), "CIRCUITO_RALLYCROSS_" + std::to_string(k));
    }
}

TEST_F(CalendarioTest, LoadingWithoutARunningGameIsLoggedNotFatal) {
    // A runtime left over from elsewhere would make the calls below succeed and the test
    // meaningless.
    ASSERT_FALSE(engine::Runtime::HasCurrent());
    VG::GestionarCargaSiguienteCircuitoMundial();
    VG::CargarEscenaCircuitoRallyCross();
    // One line for each refused request, no more.
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace rally
