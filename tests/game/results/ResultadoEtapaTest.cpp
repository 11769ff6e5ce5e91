/*
 * Checks the screen shown after a stage: how times become places and points, and what it then
 * writes to the season, the credits, the records and its own texts. ClasificarTiempos is tested
 * directly with plain arrays. The other tests call Preparar to set the global state as a finished
 * race leaves it, then Abrir, whose first frame makes the script do all its work. Points from
 * earlier stages, credits and records therefore have to be in place before Abrir. Driver 0 is the
 * player throughout, and stages and places count from 0 except in the displayed text.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "engine/storage/PreferencesStore.h"
#include "game/names/Nombres.h"
#include "game/results/EscenaResultadoEtapaMundialRally.h"
#include "game/state/ClavesPreferencias.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "tests/game/results/EscenaDePrueba.h"
#include "tests/game/results/PuntosDePrueba.h"

namespace {

using rally::Categoria;
using rally::EscenaResultadoEtapaMundialRally;
using VG = rally::VariablesGlobales;
using Tiempos = std::array<float, VG::kNumeroPilotos>;
// Indexed by place, so the winner gets 25 and the last three places get nothing.
constexpr std::array<int, 12> kPuntos{25, 18, 15, 10, 8, 6, 4, 2, 1, 0, 0, 0};

// A driver's place is the number of other drivers whose time is lower or equal. In the second case
// the player's 100 s has two faster times and one equal, so both drivers at 100 s get index 3 and
// index 2 stays empty.
TEST(ClasificarTiemposTest, PlacesByTimeAndEqualTimesShareTheWorstPlace) {
    struct Caso {
        const char* nombre;
        Tiempos tiempos;
        std::array<int, 12> posiciones;
    };
    // In the first case 99.5, 100.0 and 100.4 would all round to 100, so it fails if times are
    // compared in whole seconds.
    const Caso casos[] = {
        {"second behind 99.5",
         {100.0f, 99.5f, 100.4f, 101, 102, 103, 104, 105, 106, 107, 108, 109},
         {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"player level with driver 3 on places 2 and 3",
         {100.0f, 90.0f, 95.0f, 100.0f, 110, 111, 112, 113, 114, 115, 116, 117},
         {3, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"retired behind everybody",
         {300.0f, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111},
         {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"all equal",
         {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
         {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = EscenaResultadoEtapaMundialRally::ClasificarTiempos(c.tiempos, kPuntos);
        EXPECT_EQ(r.posicion, c.posiciones);
        for (int d = 0; d < 12; ++d) {
            // Drivers who share a place are each paid for that worse place: with all twelve level,
            // everybody gets the 0 points of index 11.
            EXPECT_EQ(r.puntos[d], kPuntos[c.posiciones[d]]) << d;
        }
    }
}

class ResultadoEtapaTest : public resultados_prueba::EscenaDePrueba {
  protected:
    // The stage `etapa` just driven in `tiempo` (or retired); computer driver d in 100 + d
    // seconds unless the test says otherwise.
    void Preparar(int etapa, float tiempo, bool abandono) {
        // The script reads these globals in its first frame, so Preparar has to run before Abrir.
        VG::SetIndiceCircuitoActualMundial(etapa);
        VG::tiempo_rally = tiempo;
        VG::abandonar_carrera = abandono;
        VG::creditos_conseguido_por_derrape = 800;
        VG::circuito_texto_escenas = "Rally Finlandia 1";
        // Starts at 1 because the player's time comes from tiempo_rally.
        for (int d = 1; d < VG::kNumeroPilotos; ++d) {
            VG::array_pilotos[d].SetTiempoEtapa(100.0f + static_cast<float>(d));
        }
    }
    void Abrir() {
        // With the summary scene registered, a request to load it ends up in cargadas, where a
        // test can see it.
        Registrar(rally::nombres::kEscenaCampeonatoFinalizado);
        Construir([this](engine::Scene& scene) {
            NuevoSonido(scene, "SonidoPulsacion", 0.25f);
            atras = &scene.CreateObject("BotonAtras");
            resumen = &scene.CreateObject("BotonResumen");
            auto& s = scene.CreateObject("Resultado").AddScript<EscenaResultadoEtapaMundialRally>();
            s.boton_atras = atras;
            s.boton_resumen_campeonato = resumen;
            // Row r of the table is place r, not driver r; the script decides who goes there.
            for (int r = 0; r < VG::kNumeroPilotos; ++r) {
                s.array_textos_nombres[r] =
                    &NuevoTexto(scene, Nombrado("Nombre", static_cast<int>(r)));
                s.array_textos_tiempos[r] =
                    &NuevoTexto(scene, Nombrado("Tiempo", static_cast<int>(r)));
            }
            s.valor_posicion = &NuevoTexto(scene, "Posicion");
            s.valor_posicion_grande = &NuevoTexto(scene, "PosicionGrande");
            s.valor_tiempo_etapa_mundial = &NuevoTexto(scene, "TiempoEtapa");
            s.valor_etapa_mundial = &NuevoTexto(scene, "Etapa");
            s.texto_posicion = &NuevoTexto(scene, "EtiquetaPosicion");
            s.valor_experiencia_conseguida_posicion = &NuevoTexto(scene, "CreditosPosicion");
            s.valor_experiencia_conseguida_drift = &NuevoTexto(scene, "CreditosDrift");
            s.valor_experiencia_total_conseguida = &NuevoTexto(scene, "CreditosTotal");
            script = &s;
        });
    }
    std::string Fila(int r) const { return script->array_textos_nombres[r]->GetText(); }
    std::string TiempoFila(int r) const { return script->array_textos_tiempos[r]->GetText(); }

    EscenaResultadoEtapaMundialRally* script = nullptr;
    engine::SceneObject* atras = nullptr;
    engine::SceneObject* resumen = nullptr;
};

// The player and driver 3 both have 103 s behind drivers 1 and 2, so both take index 3 and its 10
// points, and nobody receives the 15 for third. The table still needs two rows for them: driver 3
// in row 2, the player in row 3.
TEST_F(ResultadoEtapaTest, WritesThePointsOfAllTwelveAndListsEqualTimesLaterDriverFirst) {
    VG::SetNombresPilotos("Ana", 0);
    Preparar(4, 103.0f, false);  // level with driver 3
    Abrir();
    const int esperados[] = {10, 25, 18, 10, 8, 6, 4, 2, 1, 0, 0, 0};
    for (int d = 0; d < VG::kNumeroPilotos; ++d) {
        EXPECT_EQ(VG::GetPuntuacion(d, 4), esperados[d]) << d;
        // Drivers without points get a stored entry too.
        EXPECT_TRUE(store->HasKey(rally::ClavesPreferencias::Puntuacion(d, Categoria::A3, 4))) << d;
    }
    EXPECT_EQ(Fila(0), "Robert");
    EXPECT_EQ(Fila(2), "Brad");
    // The player's row carries the entered name.
    EXPECT_EQ(Fila(3), "Ana");
    EXPECT_EQ(script->fila_player, 3);
    // 103 s is one minute and 43 seconds.
    EXPECT_EQ(TiempoFila(3), "01:43:00");
    EXPECT_EQ(script->valor_posicion->GetText(), "4º");
    EXPECT_EQ(script->valor_posicion_grande->GetText(), "4º");
    EXPECT_EQ(script->valor_etapa_mundial->GetText(), "Rally Finlandia 1");
    EXPECT_EQ(script->texto_posicion->GetText(), "Posición: ");
}

// Preparar grants 800 drift credits and a reward streak of 1500 is set, so the zeros below prove
// that retiring forfeits both.
TEST_F(ResultadoEtapaTest, ARetiredPlayerIsLastWithNoTimeNoPointsNoCreditsAndNoStreak) {
    VG::plus_recompensas = 1500;
    Preparar(6, 1000.0f, true);
    Abrir();
    EXPECT_EQ(Fila(11), "-----");
    EXPECT_EQ(script->fila_player, 11);
    EXPECT_EQ(TiempoFila(11), "--:--,--");
    EXPECT_EQ(script->valor_tiempo_etapa_mundial->GetText(), "--:--,--");
    EXPECT_EQ(script->valor_posicion->GetText(), "12º");
    EXPECT_EQ(VG::GetPuntuacion(0, 6), 0);
    EXPECT_EQ(VG::plus_recompensas, 0);
    EXPECT_EQ(VG::GetCreditos(), 0);
    EXPECT_EQ(script->experiencia_total_conseguida, 0);
    // A retirement sets neither the stage's winning time nor a record.
    EXPECT_FALSE(
        store->HasKey(rally::ClavesPreferencias::TiempoPrimerPuestoEtapa(6, Categoria::A3)));
    // 300 s is the record read for this stage when none has been stored.
    EXPECT_EQ(VG::GetRecordEtapa(6, Categoria::A3), 300.0f);
}

// posicion is an amount of credits, not a place: it holds the payment for the place plus any
// payment for ending the season. etapa counts from 0, so 23 is the last stage.
struct CasoCreditos {
    const char* nombre;
    int etapa;
    bool abandono;
    int puntos_previos_player;  // on the stages before
    int puntos_previos_rival;   // driver 11, last of the computer field
    int posicion;
    int drift;
    bool fin_temporada;
    bool ganado;
};

// Joins the prepared result screen with the case parameter that TEST_P needs.
class CreditosEtapaTest : public ResultadoEtapaTest,
                          public ::testing::WithParamInterface<CasoCreditos> {};

TEST_P(CreditosEtapaTest, PaysByPlaceSeasonEndAndWin) {
    const CasoCreditos& c = GetParam();
    // A balance other than zero shows that the earnings are added and do not replace it.
    VG::SetCreditos(1000);
    resultados_prueba::RepartirPuntos(0, c.puntos_previos_player);
    // Driver 11 has the slowest computer time, 111 s, and scores nothing on this stage whether the
    // player wins or retires. The earlier points of this rival are thus also the final total to
    // beat.
    resultados_prueba::RepartirPuntos(11, c.puntos_previos_rival);
    // 90 s beats the fastest computer time of 101 s, so a player who does not retire wins the
    // stage and its 25 points.
    Preparar(c.etapa, 90.0f, c.abandono);
    Abrir();
    EXPECT_EQ(script->experiencia_conseguida_posicion, c.posicion);
    EXPECT_EQ(script->experiencia_conseguida_drift, c.drift);
    EXPECT_EQ(script->experiencia_total_conseguida, c.posicion + c.drift);
    EXPECT_EQ(VG::GetCreditos(), 1000 + c.posicion + c.drift);
    EXPECT_EQ(script->valor_experiencia_conseguida_posicion->GetText(), std::to_string(c.posicion));
    EXPECT_EQ(script->campeonato_completado, c.fin_temporada);
    EXPECT_EQ(VG::campeonato_ganado, c.ganado);
    EXPECT_EQ(rally::VariablesGlobalesEstadisticas::GetCampeonatosGanados(Categoria::A3),
              c.ganado ? 1 : 0);
    EXPECT_EQ(VG::GetEstadoCampeonato(), c.fin_temporada ? 2 : 1);
    // The season moves on by one stage, except after the last, where the index stays put and the
    // state becomes 2.
    EXPECT_EQ(VG::GetIndiceCircuitoActualMundial(), c.fin_temporada ? c.etapa : c.etapa + 1);
    // Exactly one of the two buttons is visible: back during the season, the summary once it has
    // ended.
    EXPECT_EQ(atras->ActiveSelf(), !c.fin_temporada);
    EXPECT_EQ(resumen->ActiveSelf(), c.fin_temporada);
}

void PrintTo(const CasoCreditos& c, std::ostream* out) {
    *out << c.nombre;
}

// A stage win pays 3500. Ending the season adds 5000 if the title is lost and 15000 if it is won,
// which gives 3500 + 5000 = 8500 and 3500 + 15000 = 18500. A retired player loses the 3500 and the
// drift credits but keeps the season payment; level at 100 points, the last case still counts as
// won.
INSTANTIATE_TEST_SUITE_P(
    Casos, CreditosEtapaTest,
    ::testing::Values(
        CasoCreditos{"finished mid season", 10, false, 0, 0, 3500, 800, false, false},
        CasoCreditos{"retired mid season", 10, true, 0, 0, 0, 0, false, false},
        CasoCreditos{"finished last stage lost", 23, false, 0, 300, 8500, 800, true, false},
        // 100 + 25 for the win equals the rival's 125: a tie for the top counts as won.
        CasoCreditos{"finished last stage won on a tie", 23, false, 100, 125, 18500, 800, true,
                     true},
        CasoCreditos{"retired last stage lost", 23, true, 0, 300, 5000, 0, true, false},
        CasoCreditos{"retired last stage won", 23, true, 100, 100, 15000, 0, true, true}),
    [](const auto& info) {
        // The result becomes part of the test's name, where spaces are not allowed: "retired mid
        // season" turns into "retired_mid_season".
        std::string n = info.param.nombre;
        for (char& ch : n) {
            if (ch == ' ')
                ch = '_';
        }
        return n;
    });

// The winning time and the record are lowered independently, each by a strictly better time. 100 s
// beats the default 109 s but equals the stored record, so one changes; 95 s changes both. Driver
// 1's 101 s is also under 109 s, yet the first case expects no new winning time, so the player's
// time is the one that counts.
TEST_F(ResultadoEtapaTest, ABetterTimeLowersTheWinningTimeAndTheRecordAnEqualOneChangesNothing) {
    struct Caso {
        float tiempo;
        bool nuevo_tiempo_ganador;
        float tiempo_ganador;
        float record;  // from a stored 100 s
    };
    // Stage 0 in A3 has a default winning time of 109 s; a screen opened without a race has a
    // time of 0, which is no time at all.
    for (const Caso& c : {Caso{109.0f, false, 109.0f, 100.0f}, Caso{100.0f, true, 100.0f, 100.0f},
                          Caso{95.0f, true, 95.0f, 95.0f}, Caso{0.0f, false, 109.0f, 100.0f}}) {
        SCOPED_TRACE(c.tiempo);
        // Every case needs an empty store, or the winning time written by the case before would
        // replace the default of 109 s.
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        VG::SetRecordEtapa(0, Categoria::A3, 100.0f);
        Preparar(0, c.tiempo, false);
        Abrir();
        // The getter falls back to a default, so the key is what tells a written time from an
        // unwritten one.
        EXPECT_EQ(
            store->HasKey(rally::ClavesPreferencias::TiempoPrimerPuestoEtapa(0, Categoria::A3)),
            c.nuevo_tiempo_ganador);
        EXPECT_EQ(VG::GetTiempoPrimerPuestoEtapa(0, Categoria::A3), c.tiempo_ganador);
        EXPECT_EQ(VG::GetRecordEtapa(0, Categoria::A3), c.record);
    }
}

// Comparisons with NaN are false, so it could not be ranked like a number. The player did not
// retire here, yet the outcome is the same: last row, dashes, no points and an untouched record.
TEST_F(ResultadoEtapaTest, ATimeThatIsNotANumberCountsAsNoTime) {
    Preparar(3, std::numeric_limits<float>::quiet_NaN(), false);
    Abrir();
    EXPECT_EQ(script->fila_player, 11);
    EXPECT_EQ(TiempoFila(11), "--:--,--");
    EXPECT_EQ(VG::GetPuntuacion(0, 3), 0);
    EXPECT_EQ(VG::GetRecordEtapa(3, Categoria::A3), 300.0f);
}

TEST_F(ResultadoEtapaTest, TheSummaryButtonOpensTheSummaryAfterTheClick) {
    Preparar(23, 90.0f, false);
    Abrir();
    script->BotonResumenCampeonato();
    // The click sound built in Abrir lasts 0.25 s and the scene change waits for it: nothing has
    // loaded at 0.2 s, and the summary has by 0.3 s.
    host.RunFor(0.2f);
    EXPECT_TRUE(cargadas.empty());
    host.RunFor(0.1f);
    EXPECT_EQ(cargadas, (std::vector<std::string>{"ESCENA_CAMPEONATO_FINALIZADO"}));
}

}  // namespace
