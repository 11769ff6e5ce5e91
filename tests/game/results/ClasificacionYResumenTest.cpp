/*
 * Checks two season screens, the standings table and the championship summary, by building each in
 * a headless scene and reading the texts it wrote. Points and names go into the global game state
 * first, then Abrir creates the widgets, hands them to the script and runs the first frame, in
 * which the script fills them. State set after Abrir would come too late for that frame. Both
 * fixtures keep a plain pointer to the script, which is valid once Abrir has run.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/storage/PreferencesStore.h"
#include "game/results/LogicaListadoClasificacionMundialRally.h"
#include "game/results/LogicaResumenCampeonato.h"
#include "game/state/ClavesPreferencias.h"
#include "tests/game/results/EscenaDePrueba.h"
#include "tests/game/results/PuntosDePrueba.h"

namespace {

using rally::LogicaListadoClasificacionMundialRally;
using rally::LogicaResumenCampeonato;
using VG = rally::VariablesGlobales;

// FilasTenidas recognises the player's row by comparing with this exact colour, so it has to
// differ from the colour of an untouched row.
const engine::Color kTinte{1.0f, 0.8f, 0.2f, 1.0f};
const engine::Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};

class ClasificacionTest : public resultados_prueba::EscenaDePrueba {
  protected:
    // Can be called again within a test: the scene is rebuilt and script points to the new table.
    // The column texts are created as children of their row and are not handed over one by one;
    // the script fills matriz_textos_filas from them.
    void Abrir(int filas = 12) {
        Construir([&](engine::Scene& scene) {
            auto& s =
                scene.CreateObject("Tabla").AddScript<LogicaListadoClasificacionMundialRally>();
            s.color_casilla_player = kTinte;
            for (int r = 0; r < filas; ++r) {
                engine::Image& fila = NuevaImagen(scene, Nombrado("Fila", static_cast<int>(r)));
                for (int c = 0; c < LogicaListadoClasificacionMundialRally::kColumnas; ++c) {
                    NuevoTexto(scene, Nombrado("Columna", static_cast<int>(c)), &fila.Object());
                }
                s.array_filas.push_back(&fila);
            }
            script = &s;
        });
    }
    // Column 0 holds the name, column s + 1 the points of stage s, and column 25 the season total.
    std::string Celda(int fila, int columna) const {
        return script->matriz_textos_filas[fila][columna]->GetText();
    }
    std::vector<int> FilasTenidas() const {
        std::vector<int> tenidas;
        for (size_t r = 0; r < script->array_filas.size(); ++r) {
            if (script->array_filas[r]->GetColor() == kTinte) {
                tenidas.push_back(static_cast<int>(r));
            }
        }
        return tenidas;
    }

    LogicaListadoClasificacionMundialRally* script = nullptr;
};

// With all totals at zero the whole table is one tie, and in a tie the later driver stands higher.
// Row r therefore shows driver 11 - r, and the player, driver 0, comes last with dashes for the
// missing name.
TEST_F(ClasificacionTest, ANewSeasonListsDrivers11DownTo1ThenThePlayerTinted) {
    Abrir();
    const char* nombres[] = {"Marcus", "Matt",    "Kurt", "William", "Carlos", "Fernando",
                             "Kevin",  "Michael", "Brad", "Louis",   "Robert", "-----"};
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(Celda(r, 0), nombres[r]) << r;
        for (int c = 1; c < 26; ++c) {
            EXPECT_EQ(Celda(r, c), "0") << r << "," << c;
        }
    }
    EXPECT_EQ(FilasTenidas(), std::vector<int>{11});
}

TEST_F(ClasificacionTest, ADriverLevelWithThePlayerStandsAboveAndOnlyThePlayersRowIsTinted) {
    VG::SetNombresPilotos("Robert", 0);  // as computer driver 1 is called
    VG::SetPuntuacion(0, 3, 25);
    VG::SetPuntuacion(0, 7, 18);
    // The same 25 + 18 = 43 as the player, on other stages. Driver 4 has the higher index and so
    // takes the row above, while driver 1 with 10 points is third. Two rows then read "Robert",
    // which proves that the tint follows the driver and not the name.
    VG::SetPuntuacion(4, 5, 25);
    VG::SetPuntuacion(4, 6, 18);
    VG::SetPuntuacion(1, 2, 10);
    Abrir();
    EXPECT_EQ(Celda(0, 0), "Michael");
    EXPECT_EQ(Celda(0, 25), "43");
    EXPECT_EQ(Celda(1, 0), "Robert");
    EXPECT_EQ(Celda(1, 4), "25");
    EXPECT_EQ(Celda(1, 8), "18");
    EXPECT_EQ(Celda(1, 25), "43");
    EXPECT_EQ(Celda(2, 0), "Robert");
    EXPECT_EQ(Celda(2, 25), "10");
    EXPECT_EQ(FilasTenidas(), std::vector<int>{1});
}

// The dashes shown for a missing name belong to the display and must not reach the store, where
// they would pass for a name the player had entered.
TEST_F(ClasificacionTest, TheStoredNameIsNeverWrittenByTheTable) {
    Abrir();
    EXPECT_FALSE(store->HasKey(rally::ClavesPreferencias::NombrePiloto(0)));
    VG::SetNombresPilotos("Ana", 0);
    Abrir();
    EXPECT_EQ(store->GetString(rally::ClavesPreferencias::NombrePiloto(0), ""), "Ana");
    EXPECT_EQ(Celda(11, 0), "Ana");
}

TEST_F(ClasificacionTest, WithTenRowsTheLastTwoDriversAreNotShownAndNoRowIsTinted) {
    Abrir(10);
    // Rows run from driver 11 downwards, so the tenth is driver 2; driver 1 and the player fall
    // off the end.
    EXPECT_EQ(Celda(9, 0), "Louis");
    EXPECT_TRUE(FilasTenidas().empty());
}

struct CasoResumen {
    const char* nombre;
    std::array<int, 12> totales;  // driver 0 is the player
    bool ganado;                  // as the stage result decided
    const char* puesto;
};

class ResumenTest : public resultados_prueba::EscenaDePrueba,
                    public ::testing::WithParamInterface<CasoResumen> {
  protected:
    void Abrir() {
        Construir([&](engine::Scene& scene) {
            auto& s = scene.CreateObject("Resumen").AddScript<LogicaResumenCampeonato>();
            s.trofeo = &scene.CreateObject("Trofeo");
            s.texto_campeonato_ganado = &NuevoTexto(scene, "Ganado");
            s.texto_campeonato_perdido = &NuevoTexto(scene, "Perdido");
            s.guitext_posicion_final_campeonato = &NuevoTexto(scene, "Puesto");
            // Both lists grow together, so index i means stage i in each.
            for (int i = 0; i < VG::kNumeroEtapas; ++i) {
                s.array_guitext_nombres_etapas.push_back(
                    &NuevoTexto(scene, Nombrado("E", static_cast<int>(i))));
                s.array_guitext_puntos_etapas.push_back(
                    &NuevoTexto(scene, Nombrado("P", static_cast<int>(i))));
            }
            script = &s;
        });
    }
    LogicaResumenCampeonato* script = nullptr;
};

TEST_P(ResumenTest, ShowsTheOutcomeThePlayersStagesAndTheFinalPlace) {
    const CasoResumen& c = GetParam();
    for (int d = 0; d < 12; ++d) {
        // Starting at stage 1 makes the first two point texts predictable: stage 0 stays at 0, and
        // stage 1 gets a full 25 because the smallest player total is 120.
        resultados_prueba::RepartirPuntos(d, c.totales[d], 1);  // nothing on the first stage
    }
    VG::campeonato_ganado = c.ganado;
    Abrir();
    EXPECT_EQ(script->trofeo->ActiveSelf(), c.ganado);
    EXPECT_EQ(script->texto_campeonato_ganado->Object().ActiveSelf(), c.ganado);
    EXPECT_EQ(script->texto_campeonato_perdido->Object().ActiveSelf(), !c.ganado);
    // The screen clears the flag once it has used it, so the checks compare with c.ganado instead.
    EXPECT_FALSE(VG::campeonato_ganado);
    EXPECT_EQ(script->guitext_posicion_final_campeonato->GetText(), c.puesto);
    EXPECT_EQ(script->array_guitext_nombres_etapas[0]->GetText(), "GB1: ");
    EXPECT_EQ(script->array_guitext_nombres_etapas[23]->GetText(), "MA2: ");
    EXPECT_EQ(script->array_guitext_puntos_etapas[0]->GetText(), "0");
    EXPECT_EQ(script->array_guitext_puntos_etapas[1]->GetText(), "25");
}

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const CasoResumen& c, std::ostream* out) {
    *out << c.nombre;
}

// The place counts everyone level with the player as ahead. In the last case three drivers are
// above 120 and three share it, so places 4 to 6 collapse into 6.
INSTANTIATE_TEST_SUITE_P(
    Casos, ResumenTest,
    ::testing::Values(
        CasoResumen{"won", {180, 175, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, true, "1º"},
        CasoResumen{"fourth", {150, 200, 190, 180, 100, 90, 80, 70, 60, 50, 40, 30}, false, "4º"},
        // Level with the best: the season counts as won, and the place is the worse one.
        CasoResumen{
            "tied for the top", {175, 175, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, true, "2º"},
        CasoResumen{"three level below three",
                    {120, 200, 190, 180, 120, 120, 80, 70, 60, 50, 40, 30},
                    false,
                    "6º"}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so the spaces have to go.
        std::string n = info.param.nombre;
        for (char& ch : n) {
            if (ch == ' ')
                ch = '_';
        }
        return n;
    });

}  // namespace
