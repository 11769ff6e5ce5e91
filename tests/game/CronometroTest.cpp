/*
 * Checks the race stopwatch and the time formatter of the result screens. Each fixture test starts
 * from a RALLY scene already built, where a Cronometro hangs from a GameLogic object. The tests
 * then read its precomputed text tables, write tiempo_crono directly, or let the host advance game
 * time in steps of 0.02 s. The plain tests at the end do without that scene: one uses a stopwatch
 * on an inactive object, the other calls a static function.
 */
#include "game/race/Cronometro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace rally {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class CronometroTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        runtime.GetLoader().Register("RALLY", [this](engine::Scene& scene) {
            // The builder captures the fixture, so each load of RALLY points crono at the new
            // scene's stopwatch.
            crono = &scene.CreateObject("GameLogic").AddScript<Cronometro>();
        });
        runtime.GetLoader().Load("RALLY");
        host.Step();
    }

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    Cronometro* crono = nullptr;
};

// Every entry has the same width and each is later than the one before, so no field lacks its
// leading zero and none repeats or is skipped.
void ComprobarTabla(const std::vector<std::string>& tabla, std::size_t entradas,
                    std::size_t ancho) {
    // The size is asserted first because back() and the indexing below depend on it.
    ASSERT_EQ(tabla.size(), entradas);
    EXPECT_EQ(tabla.back(), "");
    // The last entry is the empty one checked above, so the width and order checks stop before it:
    // 181 entries are the 180 seconds from 00:00 to 02:59 plus that one.
    for (std::size_t i = 0; i + 1 < entradas; ++i) {
        ASSERT_EQ(tabla[i].size(), ancho) << "entry " << i;
        if (i > 0) {
            ASSERT_LT(tabla[i - 1], tabla[i]) << "entry " << i;
        }
    }
}

TEST_F(CronometroTest, TablesAreBuiltWhenTheRaceSceneIsCreated) {
    ComprobarTabla(crono->array_tiempos, 181, 5);
    ComprobarTabla(crono->array_tiempos_exacto, 18001, 8);
    EXPECT_EQ(crono->array_tiempos[0], "00:00");
    EXPECT_EQ(crono->array_tiempos[65], "01:05");
    EXPECT_EQ(crono->array_tiempos[179], "02:59");
    EXPECT_EQ(crono->array_tiempos_exacto[0], "00:00,00");
    // The index is the time in hundredths: 6507 is 1 × 6000 + 5 × 100 + 7.
    EXPECT_EQ(crono->array_tiempos_exacto[6507], "01:05,07");
    EXPECT_EQ(crono->array_tiempos_exacto[17999], "02:59,99");
}

TEST_F(CronometroTest, RunningClockTexts) {
    struct Caso {
        float tiempo;
        const char* segundos;
        const char* centesimas;
    };
    // Fractions are cut off, not rounded: 59.999 stays at 00:59,99. From 180 s on, and for NaN,
    // both texts become the over-the-limit one.
    const std::vector<Caso> casos = {
        {0.0f, "00:00", "00:00,00"},    {65.07f, "01:05", "01:05,07"},
        {59.999f, "00:59", "00:59,99"}, {60.0f, "01:00", "01:00,00"},
        {125.0f, "02:05", "02:05,00"},  {179.999f, "02:59", "02:59,99"},
        {180.0f, "> 03:00", "> 03:00"}, {3600.0f, "> 03:00", "> 03:00"},
        {kNaN, "> 03:00", "> 03:00"},
    };
    for (const Caso& caso : casos) {
        crono->tiempo_crono = caso.tiempo;
        EXPECT_EQ(crono->TiempoCronoTexto(), caso.segundos) << caso.tiempo;
        EXPECT_EQ(crono->text_time, caso.segundos);
        EXPECT_EQ(crono->TiempoCronoTextoExacto(), caso.centesimas) << caso.tiempo;
        // Both methods write text_time, so it holds the text of the latest call.
        EXPECT_EQ(crono->text_time, caso.centesimas);
    }
}

TEST_F(CronometroTest, StopwatchFormatOfAnyTime) {
    struct Caso {
        float tiempo;
        const char* texto;
    };
    // Exactly zero gives "No Time", while 0.004 s counts as a time and shows zero hundredths, as a
    // negative value does.
    const std::vector<Caso> casos = {
        {0.0f, "No Time"},   {0.004f, "00:00,00"}, {65.07f, "01:05,07"}, {179.999f, "02:59,99"},
        {180.0f, "> 03:00"}, {300.0f, "> 03:00"},  {-1.0f, "00:00,00"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(crono->FormatearTiempo(caso.tiempo), caso.texto) << caso.tiempo;
        EXPECT_EQ(crono->text_time_exacto, caso.texto);
    }
}

TEST_F(CronometroTest, TimesGameTimeFromTheStartAndStandsStillWhilePaused) {
    host.RunFor(1.0f);
    crono->IniciarCronometro();
    host.RunFor(2.0f);
    crono->CronometroUpdate();
    // The tolerance leaves room for one frame of 0.02 s either way.
    EXPECT_NEAR(crono->TiempoCronoNumerico(), 2.0f, 0.03f);

    runtime.GetClock().SetTimeScale(0.0f);
    host.RunFor(5.0f);
    crono->CronometroUpdate();
    EXPECT_NEAR(crono->TiempoCronoNumerico(), 2.0f, 0.03f) << "a paused race is not timed";

    runtime.GetClock().SetTimeScale(1.0f);
    host.RunFor(1.0f);
    crono->CronometroUpdate();
    EXPECT_NEAR(crono->TiempoCronoNumerico(), 3.0f, 0.03f);
    EXPECT_EQ(crono->TiempoCronoTexto(), "00:03");
}

TEST_F(CronometroTest, EachRaceSceneBuildsItsOwnTables) {
    // The spoiled entry would still show if the tables were shared between scenes or crono still
    // pointed at the old stopwatch.
    crono->array_tiempos[5] = "mal";
    runtime.GetLoader().Load("RALLY");
    host.Step();
    EXPECT_EQ(crono->array_tiempos[5], "00:05");
    EXPECT_EQ(crono->array_tiempos.size(), 181u);
}

TEST(CronometroSinCrearTest, AStopwatchWhoseSceneNeverCreatedItShowsNothingAndSaysWhy) {
    engine::Runtime runtime;
    std::vector<std::string> log;
    const int id = engine::Log::AddListener(
        [&log](engine::LogLevel, const std::string& line) { log.push_back(line); });
    engine::SceneObject& objeto = runtime.ActiveScene().CreateObject("GameLogic");
    // The object is switched off before the script is added, so the script is not created and its
    // tables stay empty.
    objeto.SetActive(false);
    Cronometro& crono = objeto.AddScript<Cronometro>();
    crono.tiempo_crono = 65.0f;
    EXPECT_EQ(crono.TiempoCronoTexto(), "");
    EXPECT_EQ(crono.TiempoCronoTextoExacto(), "");
    engine::Log::RemoveListener(id);
    // Two texts were asked for above, and together they log one line.
    EXPECT_EQ(log.size(), 1u) << "said once, not every tenth of a second";
}

TEST(HerramientasFormatearTiempoTest, ResultScreenTimes) {
    struct Caso {
        float tiempo;
        const char* texto;
    };
    // Here a colon precedes the hundredths, the limit is 300 s instead of 180, and values below
    // zero, even minus infinity, read as zero. NaN is treated like a time over the limit.
    const std::vector<Caso> casos = {
        {65.5f, "01:05:50"},
        {65.07f, "01:05:07"},
        {125.0f, "02:05:00"},
        {59.99f, "00:59:99"},
        {0.004f, "00:00:00"},
        // Hundredths in single precision: 299.99 × 100 rounds to 29999.
        {299.99f, "04:59:99"},
        {0.0f, "00:00:00"},
        {-5.0f, "00:00:00"},
        {-kInf, "00:00:00"},
        {300.0f, "--:--,--"},
        {1e30f, "--:--,--"},
        {kInf, "--:--,--"},
        {kNaN, "--:--,--"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Herramientas::FormatearTiempo(caso.tiempo), caso.texto) << caso.tiempo;
    }
}

}  // namespace
}  // namespace rally
