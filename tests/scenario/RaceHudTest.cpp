/*
 * Checks what the player sees during a race: the pause menu with its setting marks, speed and
 * gear, the drift credits and their panel, the opening list of times and the layout on several
 * screen shapes. Tests load a stage or circuit, write values straight into the car's components or
 * tap buttons, step the host and then read texts, widths and active flags from the display. Values
 * are written only after loading, because the car belongs to the loaded race; saved settings, in
 * contrast, must be in place before it. Drift and gauge tests also wait for the release of the
 * start.
 */
#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/names/Nombres.h"
#include "tests/scenario/RaceScenario.h"

namespace race_scenario {
namespace {

class RaceHudTest : public RaceScenario {
  protected:
    // Which marks of a group are shown, as a string of 0s and 1s.
    static std::string Marks(const std::array<engine::Image*, 3>& marks) {
        // One character per mark in array order, so "010" means that just the middle one is shown.
        // Comparing the whole string also catches two marks lit at once.
        std::string shown;
        for (const engine::Image* mark : marks) {
            shown += mark->Object().ActiveSelf() ? '1' : '0';
        }
        return shown;
    }
    rally::ParametrosCoche& Parametros() { return *player->GetComponent<rally::ParametrosCoche>(); }
    // The fallback of -1 is no valid setting, so a key that was never stored cannot pass for a
    // stored value.
    float StoredFloat(std::string_view key) { return store->GetFloat(key, -1.0f); }
};

TEST_F(RaceHudTest, PauseMenuMarksTheCurrentSettingsAndFreezesTheRace) {
    // Saved before the stage loads, so the race starts with this scheme and the menu must mark the
    // third entry.
    rally::VariablesGlobales::SetControlSeleccionadoGuardado(rally::EsquemaControl::Inclinacion);
    LoadStage();
    RunFor(1.0f);
    Tap(*race.boton_pausa);
    const rally::MenuAjustes_Y_Pausa& menu = *race.menu;
    EXPECT_EQ(Marks(menu.array_marcas_seleccion_controles), "001");
    EXPECT_EQ(Marks(menu.array_marcas_sensibilidad_control), "010") << "1.5 by default";
    EXPECT_EQ(Marks(menu.array_marcas_sensibilidad_frenos), "010") << "2.5 by default";
    EXPECT_EQ(runtime.GetClock().TimeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_FALSE(race.gui->grupo_hud->ActiveSelf());
    EXPECT_FALSE(menu.minimaps->ActiveSelf());
    const float frozen = Now();
    RunFor(2.0f);
    // Exact equality is right here: with a time scale of 0 the game clock adds nothing, however
    // many frames run.
    EXPECT_EQ(Now(), frozen);

    Tap(*race.boton_continuar);
    EXPECT_EQ(runtime.GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(menu.menu_pausa->ActiveSelf());
    EXPECT_TRUE(menu.minimaps->ActiveSelf()) << "resuming shows the minimap again";
}

TEST_F(RaceHudTest, SettingsChosenWhilePausedAreStoredAtOnce) {
    LoadStage();
    Tap(*race.boton_pausa);
    // Index 0 is the lowest brake level, 2.0, one below the default 2.5. Index 2 of the
    // sensitivity buttons is also 2.0, but there it is one level above the default 1.5. The store
    // is read right after each tap, so saving cannot wait for the player to resume.
    Tap(*race.botones_frenos[0]);
    EXPECT_EQ(StoredFloat("AjustesInputFrenos"), 2.0f);
    Tap(*race.botones_sensibilidad[2]);
    EXPECT_EQ(StoredFloat("SensibilidadControles"), 2.0f);
    Tap(*race.botones_control[1]);
    EXPECT_EQ(rally::VariablesGlobales::GetControlSeleccionadoGuardado(),
              rally::EsquemaControl::Volante);
    EXPECT_EQ(runtime.GetClock().TimeScale(), 0.0f) << "still paused";
    const rally::MenuAjustes_Y_Pausa& menu = *race.menu;
    EXPECT_EQ(Marks(menu.array_marcas_sensibilidad_frenos), "100");
    EXPECT_EQ(Marks(menu.array_marcas_sensibilidad_control), "001");
    EXPECT_EQ(Marks(menu.array_marcas_seleccion_controles), "010");
    // The car's own parameters must change along with the save, or the new settings would take
    // effect only in a later race.
    EXPECT_EQ(Parametros().input_frenos, 2.0f);
    EXPECT_EQ(Parametros().sensibilidad_controles, 2.0f);
}

TEST_F(RaceHudTest, ASettingThatIsNoLevelOpensWithoutAMark) {
    LoadStage();
    // 2.2 lies between the brake levels 2.0 and 2.5, and 1.75 between the sensitivities 1.5 and
    // 2.0. The menu must not round to the nearest level, so no mark is lit.
    Parametros().input_frenos = 2.2f;
    Parametros().sensibilidad_controles = 1.75f;
    Tap(*race.boton_pausa);
    EXPECT_EQ(Marks(race.menu->array_marcas_sensibilidad_frenos), "000");
    EXPECT_EQ(Marks(race.menu->array_marcas_sensibilidad_control), "000");
}

TEST_F(RaceHudTest, SpeedAndGearAreShownFromTheTablesEveryTenthOfASecond) {
    LoadStage();
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    auto& control = *player->GetComponent<rally::ControlCochePlayer>();
    struct Row {
        float speed;
        int gear;
        const char* speed_text;
        const char* gear_text;
    };
    // Speeds go in as metres per second and come out as km/h with the fraction dropped: 27.9 * 3.6
    // = 100.44 shows 100, and 96.9 * 3.6 = 348.84 shows 348. The last row would be 432 but stops
    // at 349. Gears count from 0 inside and from 1 on the display.
    const Row rows[] = {{27.9f, 2, "100", "3"},
                        {0.0f, 0, "0", "1"},
                        {96.9f, 5, "348", "6"},
                        {120.0f, 5, "349", "6"}};
    for (const Row& row : rows) {
        control.velocidad_rigidbody = row.speed;
        control.marcha_actual = row.gear;
        // Longer than the tenth of a second between two refreshes, so the new values are certain
        // to be shown.
        RunFor(0.15f);
        EXPECT_EQ(race.gui->hud_velocimetro->GetText(), row.speed_text) << row.speed;
        EXPECT_EQ(race.gui->hud_marchas->GetText(), row.gear_text) << row.gear;
    }
    // The four rows take 4 * 0.15 = 0.6 s, so the clock still shows no full second.
    EXPECT_EQ(race.gui->hud_crono->GetText(), "00:00") << "less than a second raced";
}

TEST_F(RaceHudTest, DriftCreditsAddUpToTheRaceLimit) {
    LoadStage();
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    auto& efectos = *player->GetComponent<rally::EfectosCoche>();
    // The sums are 800, then 1700, then 2200, which the race limit cuts to 2000. The third drift
    // itself still counts and shows its full 500; the limit applies to the credits.
    const int drifts[] = {800, 900, 500};
    const int expected[] = {800, 1700, 2000};
    for (int n = 0; n < 3; ++n) {
        efectos.derrapando_velocidad_minima_puntuable = true;
        // The panel's words show from the frame its bar first shows, never an empty bar.
        const engine::Text& words = *race.gui->texto_puntuacion_drifting;
        ASSERT_TRUE(RunUntil([&] { return words.Object().ActiveInHierarchy(); }, 1.0f));
        EXPECT_EQ(words.GetText().rfind("DERRAPE A ALTA VELOCIDAD:  ", 0), 0U) << words.GetText();
        ASSERT_TRUE(
            RunUntil([&] { return race.game_logic->puntuacion_drifting >= drifts[n]; }, 20.0f));
        // The wait ends at the first value at or above the target. Equality then shows that the
        // points rise in steps that land on it exactly.
        EXPECT_EQ(race.game_logic->puntuacion_drifting, drifts[n]) << "10 points a step";
        EXPECT_EQ(race.gui->texto_puntuacion_drifting->GetText(),
                  "DERRAPE A ALTA VELOCIDAD:  " + std::to_string(drifts[n]));
        efectos.derrapando_velocidad_minima_puntuable = false;
        // One step after the drift ends is enough to move its points into the race's credits; the
        // panel closes later.
        host.Step();
        EXPECT_EQ(rally::VariablesGlobales::creditos_conseguido_por_derrape, expected[n]);
        // The panel closes 2 s after the drift and shows the race's credits.
        RunFor(3.0f);
        // False here means that closing has finished, so the next drift starts with a closed
        // panel.
        EXPECT_FALSE(race.panel_drift->GetDesaparecer());
        EXPECT_FALSE(race.gui->texto_puntuacion_drifting->Object().ActiveSelf());
        EXPECT_EQ(race.gui->guitext_suma_creditos->GetText(), std::to_string(expected[n]));
    }
}

TEST_F(RaceHudTest, TheDriftPanelOpensToItsDesignedWidthAndClosesAfterTheDrift) {
    LoadStage();
    const engine::UiRect& bar = *race.panel_drift->fondo->GetComponent<engine::UiRect>();
    // Read before the first drift, while the bar still has the width it was laid out with. The
    // opening animation is measured against this value.
    const float designed = bar.Width();
    ASSERT_GT(designed, 0.0f);
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    auto& efectos = *player->GetComponent<rally::EfectosCoche>();
    efectos.derrapando_velocidad_minima_puntuable = true;
    // The largest width over the whole run is kept, so overshooting the design for even one frame
    // would fail the comparison.
    float widest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        host.Step();
        widest = std::max(widest, bar.Width());
    }
    EXPECT_FLOAT_EQ(widest, designed);
    EXPECT_TRUE(race.panel_drift->fondo->Object().ActiveSelf());
    EXPECT_FALSE(race.panel_drift->GetAparecer()) << "fully open";
    efectos.derrapando_velocidad_minima_puntuable = false;
    // Two seconds on it starts closing from full width (one frame's closing taken off already).
    ASSERT_TRUE(RunUntil([this] { return race.panel_drift->GetDesaparecer(); }, 3.0f));
    // In the frame that reports closing, the bar has already shrunk by one frame's share, smooth *
    // kFrame, hence the subtraction.
    EXPECT_NEAR(bar.Width(), designed - race.panel_drift->smooth * kFrame, 0.5f);
    ASSERT_TRUE(RunUntil([this] { return !race.panel_drift->GetDesaparecer(); }, 5.0f));
    EXPECT_FLOAT_EQ(bar.Width(), 0.0f);
    EXPECT_FALSE(race.panel_drift->fondo->Object().ActiveSelf());
}

// Every running display lies wholly on the screen, from 4:3 to 21:9, and speed and gear keep
// clear of the on-screen controls around them.
TEST_F(RaceHudTest, TheRunningDisplaysStayOnTheScreenAndClearOfTheControlsAtEveryShape) {
    // A circuit is used because a stage hides the lap and position displays.
    LoadCircuit();
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    const rally::GUICarrera& gui = *race.gui;
    const std::vector<const engine::SceneObject*> displays = {&gui.hud_velocimetro->Object(),
                                                              &gui.hud_marchas->Object(),
                                                              &gui.hud_crono->Object(),
                                                              gui.objeto_lap,
                                                              gui.objeto_posicion,
                                                              &gui.guitext_suma_creditos->Object(),
                                                              &race.panel_drift->Object()};
    const std::vector<const engine::SceneObject*> controls = {
        race.controles.boton_acelerador, race.controles.boton_frenar,
        race.controles.boton_izquierda, race.controles.boton_derecha};
    struct Pantalla {
        int ancho;
        int alto;
    };
    for (const Pantalla p :
         {Pantalla{1024, 768}, Pantalla{1280, 720}, Pantalla{2340, 1080}, Pantalla{2560, 1080}}) {
        // The corners are read right after the size changes, with no frame in between, so they
        // have to follow the current screen size.
        engine::Screen::SetSize(p.ancho, p.alto);
        for (const engine::SceneObject* display : displays) {
            for (const engine::Vec2 corner :
                 display->GetComponent<engine::UiRect>()->ScreenCorners()) {
                EXPECT_GE(corner.x, 0.0f) << display->Name() << " at " << p.ancho << "x" << p.alto;
                EXPECT_LE(corner.x, static_cast<float>(p.ancho)) << display->Name();
                EXPECT_GE(corner.y, 0.0f) << display->Name() << " at " << p.ancho << "x" << p.alto;
                EXPECT_LE(corner.y, static_cast<float>(p.alto)) << display->Name();
            }
        }
        for (const engine::SceneObject* display :
             {&gui.hud_velocimetro->Object(), &gui.hud_marchas->Object()}) {
            const auto box = display->GetComponent<engine::UiRect>()->ScreenCorners();
            for (const engine::SceneObject* control : controls) {
                const auto other = control->GetComponent<engine::UiRect>()->ScreenCorners();
                // Corner 0 holds the left and bottom edges, corner 1 the right edge and corner 2
                // the top. Two boxes are apart if one ends before the other begins on either axis;
                // touching counts as apart, so x from 100 to 200 beside 200 to 300 passes.
                const bool apart = box[1].x <= other[0].x || other[1].x <= box[0].x ||
                                   box[2].y <= other[0].y || other[2].y <= box[0].y;
                EXPECT_TRUE(apart) << display->Name() << " on " << control->Name() << " at "
                                   << p.ancho << "x" << p.alto;
            }
        }
    }
    // The screen size is static and would carry over into later tests. The checks in the loops are
    // non-fatal, so this line is reached even when one of them fails.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(RaceHudTest, DriftScoresAtMostOneStepATenthOfASecond) {
    LoadStage();
    ASSERT_TRUE(RunUntil([this] { return Released(); }, 12.0f));
    player->GetComponent<rally::EfectosCoche>()->derrapando_velocidad_minima_puntuable = true;
    RunFor(2.0f);
    // At 50 frames a second a step comes every sixth frame: 0.12 s.
    EXPECT_LE(race.game_logic->puntuacion_drifting, 200);
    // Two seconds are 100 frames, and one step in six frames gives 16 whole steps, or 160 points.
    // The upper bound of 200 is 20 steps at exactly 0.1 s.
    EXPECT_GE(race.game_logic->puntuacion_drifting, 160);
}

TEST_F(RaceHudTest, StageShowsTheTimeToBeatAndTheFastestComputerDrivers) {
    LoadStage();
    std::vector<float> times;
    // Starts at 1 because entry 0 is the player, whose time does not belong among those to beat.
    for (int i = 1; i < rally::VariablesGlobales::kNumeroPilotos; ++i) {
        times.push_back(rally::VariablesGlobales::array_pilotos[i].GetTiempoEtapa());
    }
    std::sort(times.begin(), times.end());
    EXPECT_EQ(race.gui->texto_mensaje_inicial->GetText(), "El tiempo a batir en esta etapa es:");
    EXPECT_EQ(race.gui->tiempo_mensaje_inicial->GetText(),
              rally::Herramientas::FormatearTiempo(times[0]));
    for (int row = 0; row < 4; ++row) {
        // The rows must follow the sorted times, so the first one repeats the time to beat shown
        // in the message.
        EXPECT_EQ(race.gui->array_tiempos_pilotos_ia[row]->GetText(),
                  rally::Herramientas::FormatearTiempo(times[row]))
            << row;
        EXPECT_FALSE(race.gui->array_nombres_pilotos_ia[row]->GetText().empty());
    }
    EXPECT_FALSE(race.gui->objeto_lap->ActiveSelf());
    EXPECT_FALSE(race.gui->objeto_posicion->ActiveSelf());
    EXPECT_TRUE(race.gui->minimap->ActiveSelf());
    EXPECT_FALSE(race.gui->minimap_rallycross->ActiveSelf());
    EXPECT_TRUE(race.gui->listado_tiempos_ia->ActiveInHierarchy());
    // The list of times stays for the opening seconds and must be gone 7.1 s after loading.
    RunFor(7.1f);
    EXPECT_FALSE(race.gui->listado_tiempos_ia->ActiveInHierarchy());
    // A stage has no laps or running order, so the lap stays at 0 and the position at its starting
    // value of 5.
    EXPECT_EQ(race.game_logic->GetLap(), 0);
    EXPECT_EQ(race.game_logic->GetPosicion(), 5);
}

}  // namespace
}  // namespace race_scenario
