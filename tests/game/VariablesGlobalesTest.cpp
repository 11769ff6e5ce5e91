/*
 * Checks the game state on two levels: the static fields held in memory, and the values kept in
 * the preferences store. The first part compares a snapshot of the fields at start-up, and again
 * after a reset, with one list of initial values. The rest calls the accessors and inspects the
 * store directly, so that values and key names are both pinned down. Season accessors take no
 * category and follow the shared `categoria_seleccionada`, so tests set that field before using
 * them; record accessors receive the category as an argument.
 */
#include "game/state/VariablesGlobales.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "game/state/ClavesPreferencias.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

using VG = VariablesGlobales;

// A copy of the in-memory fields, so that values from two moments can go through the same checks.
// A new field has to be added here, in Capturar, in ExpectEstadoInicial and in the test that
// changes the fields before the reset.
struct Estado {
    EsquemaControl control_seleccionado;
    Categoria categoria_seleccionada;
    bool categorias_mostradas_inicio;
    int limite_creditos_derrape_carrera;
    int creditos_conseguido_por_derrape;
    bool llegada_a_meta_etapa_rally;
    engine::Quat rotacion_camara_menus;
    engine::Vec3 posicion_camara_menus;
    float tiempo_rally;
    float tiempo_primer_puesto;
    int posicion_player_rally_cross;
    bool reproducir_musica_menus;
    bool abandonar_carrera;
    bool campeonato_ganado;
    ModoJuego modo_juego;
    int coche_seleccionado;
    int indice_circuito_rally_cross_actual;
    std::string circuito_texto_escenas;
    int plus_recompensas;
};

// The values are matched to Estado by position, so the order must be the order of its members.
// Neighbours of the same type, such as the two credit ints or the three bools from
// `reproducir_musica_menus` on, would swap without a compile error.
Estado Capturar() {
    return {VG::control_seleccionado,
            VG::categoria_seleccionada,
            VG::categorias_mostradas_inicio,
            VG::limite_creditos_derrape_carrera,
            VG::creditos_conseguido_por_derrape,
            VG::llegada_a_meta_etapa_rally,
            VG::rotacion_camara_menus,
            VG::posicion_camara_menus,
            VG::tiempo_rally,
            VG::tiempo_primer_puesto,
            VG::posicion_player_rally_cross,
            VG::reproducir_musica_menus,
            VG::abandonar_carrera,
            VG::campeonato_ganado,
            VG::modo_juego,
            VG::coche_seleccionado,
            VG::indice_circuito_rally_cross_actual,
            VG::circuito_texto_escenas,
            VG::plus_recompensas};
}

// Taken while this file's statics are initialised, before any test runs.
const Estado kAlArrancar = Capturar();

// Serves both the start-up snapshot and the state after a reset, which is what ties the two to the
// same values.
void ExpectEstadoInicial(const Estado& e) {
    EXPECT_EQ(e.control_seleccionado, EsquemaControl::Botones);
    EXPECT_EQ(e.categoria_seleccionada, Categoria::A3);
    EXPECT_FALSE(e.categorias_mostradas_inicio);
    EXPECT_EQ(e.limite_creditos_derrape_carrera, 2000);
    EXPECT_EQ(e.creditos_conseguido_por_derrape, 0);
    EXPECT_FALSE(e.llegada_a_meta_etapa_rally);
    EXPECT_TRUE(e.rotacion_camara_menus == engine::math::Euler(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(e.posicion_camara_menus == engine::Vec3(0.0f, 11.0f, 0.0f));
    EXPECT_EQ(e.tiempo_rally, 0.0f);
    EXPECT_EQ(e.tiempo_primer_puesto, 0.0f);
    EXPECT_EQ(e.posicion_player_rally_cross, 0);
    EXPECT_TRUE(e.reproducir_musica_menus);
    EXPECT_FALSE(e.abandonar_carrera);
    EXPECT_FALSE(e.campeonato_ganado);
    EXPECT_EQ(e.modo_juego, ModoJuego::campeonato);
    // The car in memory starts at 15, whereas the saved selection of a fresh installation reads 0.
    // They are separate values until SetCocheSeleccionadoGuardado sets both.
    EXPECT_EQ(e.coche_seleccionado, 15);
    EXPECT_EQ(e.indice_circuito_rally_cross_actual, 0);
    EXPECT_EQ(e.circuito_texto_escenas, "CANADA");
    EXPECT_EQ(e.plus_recompensas, 0);
}

TEST(VariablesGlobalesEstadoTest, FieldsStartAtTheirInitialValuesAndResetToThem) {
    ExpectEstadoInicial(kAlArrancar);

    // Every field gets a value different from its initial one, so a field the reset forgot would
    // fail the second check.
    VG::control_seleccionado = EsquemaControl::Inclinacion;
    VG::categoria_seleccionada = Categoria::A1;
    VG::categorias_mostradas_inicio = true;
    VG::limite_creditos_derrape_carrera = 5;
    VG::creditos_conseguido_por_derrape = 1999;
    VG::llegada_a_meta_etapa_rally = true;
    VG::rotacion_camara_menus = engine::math::Euler(10.0f, 20.0f, 30.0f);
    VG::posicion_camara_menus = engine::Vec3(1.0f, 2.0f, 3.0f);
    VG::tiempo_rally = 1000.0f;
    VG::tiempo_primer_puesto = 109.7f;
    VG::posicion_player_rally_cross = 9;
    VG::reproducir_musica_menus = false;
    VG::abandonar_carrera = true;
    VG::campeonato_ganado = true;
    VG::modo_juego = ModoJuego::rally_cross;
    VG::coche_seleccionado = 3;
    VG::indice_circuito_rally_cross_actual = 10;
    VG::circuito_texto_escenas = "Rally Cross 11";
    VG::plus_recompensas = 10000;
    VG::ReiniciarEstadoEnMemoria();
    ExpectEstadoInicial(Capturar());
}

// Every test starts from a fresh installation: an empty store and the initial fields.
class VariablesGlobalesTest : public rally_test::JuegoTest {
  protected:
    engine::PreferencesStore& Store() { return *store; }

    // Spells the key out by hand, so a change in the game's own key builder cannot alter the
    // expectation along with it. Driver 0, "A2" and stage 5 give
    // "PUNTUACION_PLAYER_0_CATEGORIA_A2_CIRCUITO_5".
    static std::string ClavePuntos(int piloto, const char* categoria, int etapa) {
        return "PUNTUACION_PLAYER_" + std::to_string(piloto) + "_CATEGORIA_" + categoria +
               "_CIRCUITO_" + std::to_string(etapa);
    }
};

constexpr Categoria kCategorias[] = {Categoria::A1, Categoria::A2, Categoria::A3};

TEST_F(VariablesGlobalesTest, FreshInstallationReadsDefaultsInEveryCategory) {
    EXPECT_EQ(VG::GetCreditos(), 0);
    EXPECT_EQ(VG::GetCocheSeleccionadoGuardado(), 0);
    EXPECT_EQ(VG::GetControlSeleccionadoGuardado(), EsquemaControl::Botones);
    EXPECT_EQ(VG::GetIdiomaSeleccionadoGuardado(), 0);
    EXPECT_FALSE(VG::GetIdiomaEstablecido());
    for (Categoria c : kCategorias) {
        // The season getters below read the selected category, so the loop has to change it; the
        // record getters are given `c` directly.
        VG::categoria_seleccionada = c;
        // A category that was never played reads as state 1, which differs from the 0 that
        // ReiniciarCampeonato stores.
        EXPECT_EQ(VG::GetEstadoCampeonato(), 1) << TextoCategoria(c);
        EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 0) << TextoCategoria(c);
        EXPECT_EQ(VG::GetPuntuacion(0, 0), 0);
        EXPECT_EQ(VG::GetEstrellasConseguidasRallyCross(10), 0);
        // The first and last of the 24 stages. A stage without a record reads as 300, not as zero,
        // which would otherwise look like an unbeatable time.
        for (int etapa : {0, 23}) {
            EXPECT_EQ(VG::GetRecordEtapa(etapa, c), 300.0f);
        }
        for (int circuito : {0, 10}) {
            EXPECT_EQ(VG::GetRecordRallyCross(circuito, c), 300.0f);
        }
    }
}

TEST_F(VariablesGlobalesTest, PositionRewardByCategory) {
    struct Caso {
        int posicion;
        int a3;
        int a2;
        int a1;
    };
    // Positions count from 0, the winner. The A3 column is the base; A2 pays one and a half times
    // and A1 twice as much, so a win gives 3500, 5250 or 7000. From position 3 on the base stays
    // at 1000, and -1 and 100 are paid the same way.
    const Caso casos[] = {{0, 3500, 5250, 7000},  {1, 2500, 3750, 5000}, {2, 1500, 2250, 3000},
                          {3, 1000, 1500, 2000},  {9, 1000, 1500, 2000}, {-1, 1000, 1500, 2000},
                          {100, 1000, 1500, 2000}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(VG::GetRecompensa(caso.posicion, Categoria::A3), caso.a3) << caso.posicion;
        EXPECT_EQ(VG::GetRecompensa(caso.posicion, Categoria::A2), caso.a2) << caso.posicion;
        EXPECT_EQ(VG::GetRecompensa(caso.posicion, Categoria::A1), caso.a1) << caso.posicion;
    }
    // A value outside the enum earns no position reward.
    EXPECT_EQ(VG::GetRecompensa(0, static_cast<Categoria>(3)), 0);
}

TEST_F(VariablesGlobalesTest, StreakBonusIsAddedAfterTheCategoryFactor) {
    VG::AumentarPlusRecompensa(0);
    // The win just recorded adds a bonus of 1500, giving 3500 x 2 + 1500 = 8500. Adding it before
    // the factor would give 10000.
    EXPECT_EQ(VG::GetRecompensa(0, Categoria::A1), 8500);
    // The bonus is paid whatever the position asked about: 1000 x 1.5 + 1500 = 3000. Reading a
    // reward does not use the bonus up.
    EXPECT_EQ(VG::GetRecompensa(3, Categoria::A2), 3000);
    // An unknown category has a position reward of 0, so just the bonus remains.
    EXPECT_EQ(VG::GetRecompensa(1, static_cast<Categoria>(-1)), 1500);
}

TEST_F(VariablesGlobalesTest, StreakGrowsWithPodiumsUpToTenThousandAndEndsOtherwise) {
    EXPECT_EQ(VG::GetRecompensa(0, Categoria::A3), 3500);
    VG::AumentarPlusRecompensa(0);
    EXPECT_EQ(VG::GetRecompensa(0, Categoria::A3), 5000);
    // With the first win this makes eight in a row, which would be 8 x 1500 = 12000 without the
    // limit of 10000.
    for (int victoria = 0; victoria < 7; ++victoria) {
        VG::AumentarPlusRecompensa(0);
    }
    EXPECT_EQ(VG::plus_recompensas, 10000);
    EXPECT_EQ(VG::GetRecompensa(0, Categoria::A3), 13500);
    // A finish off the podium sets the bonus back to 0, so the reward returns to the plain 3500.
    VG::AumentarPlusRecompensa(5);
    EXPECT_EQ(VG::GetRecompensa(0, Categoria::A3), 3500);

    // Each step: the position of a race, and the bonus after it.
    const std::pair<int, int> carreras[] = {
        {1, 1000}, {2, 1500}, {0, 3000}, {9, 0},    {2, 500},  {-1, 0},    {3, 0},     {0, 1500},
        {0, 3000}, {0, 4500}, {0, 6000}, {0, 7500}, {0, 9000}, {1, 10000}, {2, 10000}, {9, 0}};
    for (const auto& [posicion, bonus] : carreras) {
        VG::AumentarPlusRecompensa(posicion);
        EXPECT_EQ(VG::plus_recompensas, bonus) << "after position " << posicion;
    }
}

TEST_F(VariablesGlobalesTest, NewSeasonResetsOnlyTheSelectedCategory) {
    // A2 and A3 receive the same data, so anything the reset of A2 does to A3 shows. A1 is left
    // without any, to show that no keys are created for it.
    for (Categoria c : {Categoria::A2, Categoria::A3}) {
        // Has to come before the setters, which write to the season of the selected category.
        VG::categoria_seleccionada = c;
        VG::SetEstadoCampeonato(2);
        VG::SetIndiceCircuitoActualMundial(23);
        for (int piloto = 0; piloto < 12; ++piloto) {
            for (int etapa = 0; etapa < 24; ++etapa) {
                // Any non-zero score would do: it lets a reset score be told from an untouched
                // one.
                VG::SetPuntuacion(piloto, etapa, 7);
            }
        }
        VG::SetEstrellasConseguidasRallyCross(4, 3);
        VG::SetRecordEtapa(4, c, 90.0f);
        VG::SetRecordRallyCross(4, c, 60.0f);
    }
    VG::SetCreditos(12345);
    // Written straight to the store, to check later that the reset leaves these keys alone too.
    Store().SetFloat("TiempoPrimerPuestoEtapa4CategoriaA2", 95.0f);
    Store().SetString("Nombre_Piloto_0", "Ana");

    VG::categoria_seleccionada = Categoria::A2;
    VG::ReiniciarCampeonato();

    EXPECT_EQ(VG::GetEstadoCampeonato(), 0);
    // The fallback of -1 tells a stored 0 from a missing key: the reset must write zeros, not
    // remove the entries.
    EXPECT_EQ(Store().GetInt("Estado_MundialA2", -1), 0);
    EXPECT_EQ(Store().GetInt("CircuitoActualMundialA2", -1), 0);
    int puntos_a_cero = 0;
    for (int piloto = 0; piloto < 12; ++piloto) {
        for (int etapa = 0; etapa < 24; ++etapa) {
            // Adds one for each A2 score stored as 0. Twelve drivers by 24 stages make the 288
            // expected below, and a missing key reads as -1 and is not counted.
            puntos_a_cero += Store().GetInt(ClavePuntos(piloto, "A2", etapa), -1) == 0 ? 1 : 0;
            EXPECT_EQ(Store().GetInt(ClavePuntos(piloto, "A3", etapa), -1), 7);
        }
    }
    EXPECT_EQ(puntos_a_cero, 288);
    // Stars and records belong to A2 as well, yet they outlast its season, as do the credits, the
    // first-place time and the driver name.
    EXPECT_EQ(VG::GetEstrellasConseguidasRallyCross(4), 3);
    EXPECT_EQ(VG::GetRecordEtapa(4, Categoria::A2), 90.0f);
    EXPECT_EQ(VG::GetRecordRallyCross(4, Categoria::A2), 60.0f);
    EXPECT_EQ(VG::GetCreditos(), 12345);
    EXPECT_EQ(Store().GetFloat("TiempoPrimerPuestoEtapa4CategoriaA2", 0.0f), 95.0f);
    EXPECT_EQ(Store().GetString("Nombre_Piloto_0", ""), "Ana");

    VG::categoria_seleccionada = Categoria::A3;
    // The getters follow the selection, so switching to A3 shows its season still at state 2 and
    // circuit 23.
    EXPECT_EQ(VG::GetEstadoCampeonato(), 2);
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 23);
    EXPECT_FALSE(Store().HasKey("Estado_MundialA1"));
    EXPECT_FALSE(Store().HasKey(ClavePuntos(0, "A1", 0)));
}

TEST_F(VariablesGlobalesTest, SelectedCategoryChoosesTheSeasonButNotTheRecords) {
    VG::categoria_seleccionada = Categoria::A3;
    VG::SetIndiceCircuitoActualMundial(5);
    VG::SetEstadoCampeonato(2);
    VG::SetPuntuacion(0, 5, 25);
    VG::SetEstrellasConseguidasRallyCross(10, 3);
    // A record is stored for A1 while A3 is selected. If the setter used the selection instead of
    // its argument, the checks below would find the time under A3.
    VG::SetRecordEtapa(7, Categoria::A1, 80.5f);
    VG::SetRecordRallyCross(2, Categoria::A1, 45.25f);

    VG::categoria_seleccionada = Categoria::A1;
    // A1 has no season data yet, so these getters return defaults and not the values just stored
    // for A3.
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 0);
    EXPECT_EQ(VG::GetEstadoCampeonato(), 1);
    EXPECT_EQ(VG::GetPuntuacion(0, 5), 0);
    EXPECT_EQ(VG::GetEstrellasConseguidasRallyCross(10), 0);
    EXPECT_EQ(VG::GetRecordEtapa(7, Categoria::A1), 80.5f);
    EXPECT_EQ(VG::GetRecordEtapa(7, Categoria::A3), 300.0f);

    // Going back shows that the A3 values were kept and not overwritten while A1 was selected.
    VG::categoria_seleccionada = Categoria::A3;
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), 5);
    EXPECT_EQ(VG::GetEstadoCampeonato(), 2);
    EXPECT_EQ(VG::GetPuntuacion(0, 5), 25);
    EXPECT_EQ(VG::GetEstrellasConseguidasRallyCross(10), 3);
    EXPECT_EQ(VG::GetRecordEtapa(7, Categoria::A1), 80.5f);
    EXPECT_EQ(VG::GetRecordRallyCross(2, Categoria::A1), 45.25f);
    EXPECT_EQ(VG::GetRecordRallyCross(2, Categoria::A3), 300.0f);
}

TEST_F(VariablesGlobalesTest, SavedSelectionsAlsoSetTheCurrentOnes) {
    VG::SetCocheSeleccionadoGuardado(4);
    // One call updates both the field in memory and the store, so code that reads either sees the
    // same car.
    EXPECT_EQ(VG::coche_seleccionado, 4);
    EXPECT_EQ(Store().GetInt("CocheSeleccionadoGuardado", -1), 4);

    VG::SetControlSeleccionadoGuardado(EsquemaControl::Inclinacion);
    EXPECT_EQ(VG::control_seleccionado, EsquemaControl::Inclinacion);
    // The scheme is stored as the number of its enum value, so renumbering EsquemaControl would
    // change the meaning of existing saves.
    EXPECT_EQ(Store().GetInt("Control", -1), 2);

    VG::SetIdiomaEstablecido();
    EXPECT_EQ(Store().GetInt("IdiomaEstablecido", -1), 1);
    EXPECT_TRUE(VG::GetIdiomaEstablecido());
    // The flag is stored as an integer, and a value other than 1 still counts as set; 0 reads as
    // not set.
    Store().SetInt("IdiomaEstablecido", 5);
    EXPECT_TRUE(VG::GetIdiomaEstablecido());
    Store().SetInt("IdiomaEstablecido", 0);
    EXPECT_FALSE(VG::GetIdiomaEstablecido());
}

// Each accessor writes the key the saves have always used, and reads back what that key holds.
TEST_F(VariablesGlobalesTest, AccessorsUseTheSavedKeys) {
    // A row pairs a literal key with the setter and getter that must use it. `seleccionada` is the
    // category to select first, for keys that include it; the others simply use A3.
    struct Caso {
        const char* clave;
        Categoria seleccionada;
        std::function<void(int)> escribir;
        std::function<int()> leer;
    };
    // The star keys have no separator between category and index: "A210" is A2 with index 10, and
    // "A21" is A2 with index 1. The score rows take driver 0 and driver 11 with stage 23, the last
    // of each.
    const Caso casos[] = {
        {"EXP", Categoria::A3, VG::SetCreditos, VG::GetCreditos},
        {"CocheSeleccionadoGuardado", Categoria::A3, VG::SetCocheSeleccionadoGuardado,
         VG::GetCocheSeleccionadoGuardado},
        {"Control", Categoria::A3,
         [](int i) { VG::SetControlSeleccionadoGuardado(static_cast<EsquemaControl>(i)); },
         [] { return static_cast<int>(VG::GetControlSeleccionadoGuardado()); }},
        {"Idioma", Categoria::A3, VG::SetIdiomaSeleccionadoGuardado,
         VG::GetIdiomaSeleccionadoGuardado},
        {"CircuitoActualMundialA1", Categoria::A1, VG::SetIndiceCircuitoActualMundial,
         VG::GetIndiceCircuitoActualMundial},
        {"Estado_MundialA2", Categoria::A2, VG::SetEstadoCampeonato, VG::GetEstadoCampeonato},
        {"PUNTUACION_PLAYER_0_CATEGORIA_A3_CIRCUITO_5", Categoria::A3,
         [](int v) { VG::SetPuntuacion(0, 5, v); }, [] { return VG::GetPuntuacion(0, 5); }},
        {"PUNTUACION_PLAYER_11_CATEGORIA_A1_CIRCUITO_23", Categoria::A1,
         [](int v) { VG::SetPuntuacion(11, 23, v); }, [] { return VG::GetPuntuacion(11, 23); }},
        {"EstrellasConseguidasRallyCrossA210", Categoria::A2,
         [](int v) { VG::SetEstrellasConseguidasRallyCross(10, v); },
         [] { return VG::GetEstrellasConseguidasRallyCross(10); }},
        {"EstrellasConseguidasRallyCrossA21", Categoria::A2,
         [](int v) { VG::SetEstrellasConseguidasRallyCross(1, v); },
         [] { return VG::GetEstrellasConseguidasRallyCross(1); }},
    };
    // Two values that every one of these keys may hold.
    for (const Caso& caso : casos) {
        VG::categoria_seleccionada = caso.seleccionada;
        // The two directions are checked apart. The setter's value is read from the store under
        // the literal key, so a setter and getter that agreed on a different key would not pass.
        caso.escribir(1);
        EXPECT_EQ(Store().GetInt(caso.clave, -1), 1) << caso.clave;
        Store().SetInt(caso.clave, 0);
        EXPECT_EQ(caso.leer(), 0) << caso.clave;
    }

    struct CasoTiempo {
        const char* clave;
        std::function<void(float)> escribir;
        std::function<float()> leer;
    };
    const CasoTiempo tiempos[] = {
        {"SCORE_ETAPA_7_A1", [](float t) { VG::SetRecordEtapa(7, Categoria::A1, t); },
         [] { return VG::GetRecordEtapa(7, Categoria::A1); }},
        {"SCORE_RALLY_CROSS_10_A2", [](float t) { VG::SetRecordRallyCross(10, Categoria::A2, t); },
         [] { return VG::GetRecordRallyCross(10, Categoria::A2); }},
    };
    for (const CasoTiempo& caso : tiempos) {
        // The time written and the time read back differ, and neither is the default of 300, so
        // the getter must return what the key holds and not a value remembered from the setter.
        // Exact comparison works because the float is stored and returned without arithmetic.
        caso.escribir(61.37f);
        EXPECT_EQ(Store().GetFloat(caso.clave, -1.0f), 61.37f) << caso.clave;
        Store().SetFloat(caso.clave, 59.9f);
        EXPECT_EQ(caso.leer(), 59.9f) << caso.clave;
    }
}

TEST(ClavesPreferenciasTest, KeysOfTheOtherSavedValues) {
    using C = ClavesPreferencias;
    // The exact text matters, since a save is found again by these strings. The index comes before
    // the category here, with no separator.
    EXPECT_EQ(C::TiempoPrimerPuestoEtapa(7, Categoria::A1), "TiempoPrimerPuestoEtapa7CategoriaA1");
    EXPECT_EQ(C::RecordEtapa(7, Categoria::A1), "SCORE_ETAPA_7_A1");
    EXPECT_EQ(C::NombrePiloto(11), "Nombre_Piloto_11");
    EXPECT_EQ(C::CocheDesbloqueado(17), "Coche_17_Desbloqueado");
    // The upgrade is the first argument and the car the second; swapped, they would still form a
    // valid key, but for another car.
    EXPECT_EQ(C::NivelMejora(3, 12), "NivelMejora_3_Coche_12");
    EXPECT_EQ(C::CampeonatosGanados(Categoria::A2), "CampeonatosGanadosA2");
}

TEST(EnumeracionesTest, CategoryTextIsTwoCharactersForAnyValue) {
    // EXPECT_STREQ compares the characters. The function returns a C string, and EXPECT_EQ on two
    // of those would compare addresses.
    EXPECT_STREQ(TextoCategoria(Categoria::A1), "A1");
    EXPECT_STREQ(TextoCategoria(Categoria::A2), "A2");
    EXPECT_STREQ(TextoCategoria(Categoria::A3), "A3");
    // Values outside the enum, above or below, give "A?", so a text of the same length comes back
    // instead of a null pointer.
    EXPECT_STREQ(TextoCategoria(static_cast<Categoria>(3)), "A?");
    EXPECT_STREQ(TextoCategoria(static_cast<Categoria>(-1)), "A?");
}

}  // namespace
}  // namespace rally
