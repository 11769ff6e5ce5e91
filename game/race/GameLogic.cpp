/*
 * Drives a race frame by frame. OnCreate resets the shared race state, OnBegin checks that the
 * required scripts exist, and Tick runs the step for the game mode, then looks for a retirement,
 * then scores drifting. The checkpoints raise the counters and the stage-finish flag, from which
 * the steps here derive lap, position and finish. Finishing and retiring lead to the same
 * sequence, guarded by final_carrera, which stores the result in VariablesGlobales and later loads
 * the next scene.
 */
#include "game/race/GameLogic.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/cameras/CarSmoothFollow.h"
#include "game/hud/GUICarrera.h"
#include "game/hud/HUDEfectoPuntuacionesInGame.h"
#include "game/names/Nombres.h"
#include "game/race/Cronometro.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/EfectosCoche.h"

namespace rally {
namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kPosicionAbandono = 9;
constexpr float kSegundosHastaMusica = 2.0f;
constexpr float kSegundosHastaEscenaIntermedia = 3.0f;
constexpr float kSegundosDesacoplarCamara = 0.5f;

// Laps of three checkpoints: counters 0 to 2 are lap 1, 3 to 5 lap 2, from 6 on lap 3.
int LapDeContador(int contador) {
    if (contador <= 2) {
        return 1;
    }
    // Counter 4 falls in lap 2, and the finishing count of 9 still reads as lap 3.
    return contador <= 5 ? 2 : 3;
}
}  // namespace

void GameLogic::OnCreate() {
    Time().SetTargetFrameRate(kTargetFrameRate);
    script_informacion_gui_carrera = GetScript<GUICarrera>();
    script_cronometro = GetScript<Cronometro>();
    script_gestionar_salida = GetScript<GestionarSalida>();
    if (engine::SceneObject* camara = GetScene().Find(nombres::kCamaraExterior)) {
        script_camara_exterior = camara->GetComponent<CarSmoothFollow>();
    }

    // These values outlive the scene: a finish or retirement flag left from the previous race
    // would end this one as soon as it ran.
    VariablesGlobales::llegada_a_meta_etapa_rally = false;
    VariablesGlobales::reproducir_musica_menus = false;
    VariablesGlobales::tiempo_rally = 1000.0f;
    VariablesGlobales::creditos_conseguido_por_derrape = 0;
    VariablesGlobales::abandonar_carrera = false;
    VariablesGlobales::campeonato_ganado = false;
    // Positions are 0-based, so 9 is last of ten, the place held until a rally-cross race stores
    // its own.
    VariablesGlobales::posicion_player_rally_cross = kPosicionAbandono;

    array_variables_contador.fill(0);
}

void GameLogic::OnBegin() {
    player = GetScene().FindWithTag(nombres::kTagPlayer);
    script_efectos_coche = player != nullptr ? player->GetComponent<EfectosCoche>() : nullptr;
    if (script_informacion_gui_carrera == nullptr || script_cronometro == nullptr ||
        script_gestionar_salida == nullptr || script_camara_exterior == nullptr) {
        // The later steps use these four scripts without null checks, so a race lacking one of
        // them switches this script off.
        engine::Log::Warning("race: no HUD, stopwatch, start or outside camera; not running it");
        SetEnabled(false);
    }
}

void GameLogic::Tick() {
    if (VariablesGlobales::modo_juego == ModoJuego::rally_cross) {
        PasoRallyCross();
    } else {
        PasoCampeonato();
    }
    // A finish seen above has already set final_carrera: finishing and retiring in the same
    // frame counts as finishing.
    if (VariablesGlobales::abandonar_carrera && !final_carrera) {
        IniciarFinal(true);
    }
    PasoDerrape();
}

void GameLogic::PasoRallyCross() {
    const int a = array_variables_contador[0];
    // The position is worked out once per checkpoint and kept in between: i starts at 1 and then
    // waits for the player's next count. With the player at 4 and computer cars at 5, 4, 4 and the
    // rest lower, three are at 4 or more, so the position is 3, fourth place.
    if (a == i && !final_carrera) {
        // A computer car that reached the same count earlier, or in the same physics step,
        // counts as ahead.
        posicion_carrera_player = static_cast<int>(
            std::count_if(array_variables_contador.begin() + 1, array_variables_contador.end(),
                          [a](int contador) { return contador >= a; }));
        i = a + 1;
    }
    lap = LapDeContador(a);
    PasoCronometro();
    // Position and stopwatch are brought up to date first, because neither changes once the ending
    // has set final_carrera.
    if (a == kContadorMeta && !final_carrera) {
        IniciarFinal(false);
    }
}

void GameLogic::PasoCampeonato() {
    PasoCronometro();
    if (VariablesGlobales::llegada_a_meta_etapa_rally && !final_carrera) {
        IniciarFinal(false);
    }
}

void GameLogic::PasoCronometro() {
    // The clock starts in the first Tick that sees the cars released, and crono_iniciado keeps it
    // from being restarted.
    if (script_gestionar_salida->GetSalidaPermitida() && !crono_iniciado) {
        crono_iniciado = true;
        script_cronometro->IniciarCronometro();
    }
    if (crono_iniciado && !final_carrera) {
        script_cronometro->CronometroUpdate();
    }
}

// Runs whatever the race state, also while finishing: a drift that ends before the race scene
// goes still pays.
void GameLogic::PasoDerrape() {
    // A race whose car could not be built still runs to its end, with no drift to pay.
    const bool derrapando = script_efectos_coche != nullptr &&
                            script_efectos_coche->GetDerrapandoVelocidadMinimaPuntuable();
    // The drift panel is the HUD builder's to give; a race without one pays all the same.
    const bool panel_cerrandose = script_efecto_puntuacion_drift != nullptr &&
                                  script_efecto_puntuacion_drift->GetDesaparecer();
    // A closing panel also ends the score, so a drift held through it begins again from 0.
    if (!derrapando || panel_cerrandose) {
        // The total is passed on before it is cleared, so the HUD still receives the points of the
        // drift that just ended.
        script_informacion_gui_carrera->ActivarPuntuacionDrift(false, puntuacion_drifting);
        puntuacion_drifting = 0;
        return;
    }
    const float ahora = Time().Time();
    if (ahora > tiempo_suma_drifting) {
        puntuacion_drifting += kPuntosPasoDerrape;
        // The next step is timed from now, not from when this one was due: a slow frame of 0.35 s
        // pays 10 points once, not three times.
        tiempo_suma_drifting = ahora + retardo_suma_drifting;
        script_informacion_gui_carrera->ActivarPuntuacionDrift(true, puntuacion_drifting);
    }
}

void GameLogic::IniciarFinal(bool abandonar) {
    StartSequence(FinalCarrera(abandonar));
}

engine::TimedSequence GameLogic::FinalCarrera(bool abandonar) {
    // Set before the first wait, so that later Ticks neither advance the clock nor start a second
    // ending.
    final_carrera = true;
    script_informacion_gui_carrera->DesactivarMinimaps();
    // Runs as its own sequence, so its half second passes alongside the waits below and does not
    // delay them.
    StartSequence(DesacoplarCamaraVehiculo(kSegundosDesacoplarCamara));
    VariablesGlobales::tiempo_rally = script_cronometro->TiempoCronoNumerico();
    std::string mensaje;
    if (VariablesGlobales::modo_juego == ModoJuego::campeonato) {
        mensaje = TextoJuego::mensaje_final;
    } else {
        VariablesGlobales::posicion_player_rally_cross =
            abandonar ? kPosicionAbandono : posicion_carrera_player;
        // The stored place is 0-based and the message 1-based: 3 is shown as "4º", and a
        // retirement, stored as 9, as "10º".
        mensaje = std::to_string(VariablesGlobales::posicion_player_rally_cross + 1) + "º";
    }
    script_informacion_gui_carrera->MostrarMensajeFinal(mensaje);
    co_await engine::Wait(kSegundosHastaMusica);
    VariablesGlobales::reproducir_musica_menus = true;
    co_await engine::Wait(kSegundosHastaEscenaIntermedia);
    StartSequence(Herramientas::CargarEscena(nombres::kEscenaIntersticial, 0.0f));
}

engine::TimedSequence GameLogic::DesacoplarCamaraVehiculo(float t) {
    co_await engine::Wait(t);
    script_camara_exterior->target = nullptr;
}

}  // namespace rally
