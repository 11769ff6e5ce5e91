/*
 * Runs the race screen: opening and final messages, speed, gear, clock, lap and position, the AI
 * time list and the drift score. OnCreate builds the number tables and picks the displays for the
 * mode, then OnBegin finds the player and the race scripts. MostrarMensajeInicial hides the
 * running displays and starts a timed sequence that brings them back and sets off the countdown,
 * so the start of the race hangs on it. Tick refreshes the texts at intervals, taking most numbers
 * from the ready-made tables.
 */
#include "game/hud/GUICarrera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/hud/HUDEfectoPuntuacionesInGame.h"
#include "game/names/Nombres.h"
#include "game/race/Cronometro.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoInterfaz.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/ControlCochePlayer.h"

namespace rally {
namespace {
constexpr float kMetrosPorSegundoAKmH = 3.6f;

// Setting a text lays it out again, so an unchanged value is left alone.
void Escribir(engine::Text* texto, const std::string& valor) {
    if (texto != nullptr && texto->GetText() != valor) {
        texto->SetText(valor);
    }
}

// The table entry for `indice`, the nearest one when it lies outside the table (the speed
// table ends at 349 km/h, well above every car's top speed).
const std::string& Entrada(const std::vector<std::string>& tabla, int indice) {
    // The table must hold at least one entry, since an empty one leaves no valid index to clamp
    // to. ConstruirTablas therefore runs first in OnCreate.
    return tabla[static_cast<size_t>(std::clamp(indice, 0, static_cast<int>(tabla.size()) - 1))];
}

// What the player is told goes to the log too, so a headless run shows the race's course.
void Anotar(const std::string& que, float ahora) {
    char tiempo[32];
    std::snprintf(tiempo, sizeof tiempo, " at %.2f s", ahora);
    engine::Log::Info("HUD: " + que + tiempo);
}

bool EsRallyCross() {
    return VariablesGlobales::modo_juego == ModoJuego::rally_cross;
}
}  // namespace

void GUICarrera::OnCreate() {
    ConstruirTablas();
    corrutina_desaparicion_puntuacion_drift = Corrutina{};
    objeto_gamelogic = GetScene().Find(nombres::kGameLogic);
    Herramientas::Mostrar(mensaje_final, false);
    Herramientas::Mostrar(mensaje_inicial, true);
    if (EsRallyCross()) {
        const int recompensa =
            VariablesGlobales::GetRecompensa(0, VariablesGlobales::categoria_seleccionada);
        // This message needs only the reward, so it can go up already; the stage's message needs
        // the AI times and is shown from OnBegin.
        MostrarMensajeInicial(TextoJuego::mensaje_inicial_rally_cross,
                              "<color=white>1º</color> " + std::to_string(recompensa));
        Herramientas::Mostrar(minimap, false);
        Herramientas::Mostrar(minimap_rallycross, true);
    } else {
        Herramientas::Mostrar(minimap, true);
        Herramientas::Mostrar(minimap_rallycross, false);
        Herramientas::Mostrar(objeto_lap, false);
        Herramientas::Mostrar(objeto_posicion, false);
    }
}

// Clears the tables first, so building them again does not append a second run of numbers. Each
// index equals the number it shows: entry 2 is "2", "2/3" or "2/10".
void GUICarrera::ConstruirTablas() {
    array_enteros_string.clear();
    array_enteros_string_lap.clear();
    array_enteros_string_pos.clear();
    for (int n = 0; n < kEntradasEnteros; ++n) {
        array_enteros_string.push_back(std::to_string(n));
    }
    for (int n = 0; n < kEntradasLap; ++n) {
        array_enteros_string_lap.push_back(std::to_string(n) + "/3");
    }
    for (int n = 0; n < kEntradasPosicion; ++n) {
        array_enteros_string_pos.push_back(std::to_string(n) + "/10");
    }
}

void GUICarrera::OnBegin() {
    if (EsRallyCross()) {
        Herramientas::Mostrar(listado_tiempos_ia, false);
    } else {
        EstablecerListadoTiemposIA();
        // The times are sorted ascending, so the front is the fastest AI time. There must be at
        // least one AI driver for it to exist.
        MostrarMensajeInicial(TextoJuego::mensaje_inicial,
                              Herramientas::FormatearTiempo(TiemposIAOrdenados().front()));
    }
    player = GetScene().FindWithTag(nombres::kTagPlayer);
    if (objeto_gamelogic != nullptr) {
        script_cronometro = objeto_gamelogic->GetComponent<Cronometro>();
        script_gamelogic = objeto_gamelogic->GetComponent<GameLogic>();
        script_gestionador_salida = objeto_gamelogic->GetComponent<GestionarSalida>();
    }
    // This pointer and the scripts above may stay null; the methods that use them test for that
    // and fall back to 0, to an empty text or to doing nothing.
    script_control_coche_player =
        player != nullptr ? player->GetComponent<ControlCochePlayer>() : nullptr;
    // Fills both texts once in either mode; after this, Tick renews them in rally cross only.
    RefrescarLapYPosicion();
}

void GUICarrera::MostrarMensajeInicial(const std::string& msj, const std::string& datos_mensaje) {
    Escribir(texto_mensaje_inicial, msj);
    Escribir(tiempo_mensaje_inicial, datos_mensaje);
    Herramientas::Mostrar(grupo_hud, false);
    Herramientas::Mostrar(mensaje_inicial, true);
    Anotar("initial message \"" + msj + " " + datos_mensaje + "\"", Time().Time());
    // Only this sequence shows grupo_hud again after it was hidden above, so the two steps belong
    // together.
    StartSequence(DesactivarMensajeInicial());
}

engine::TimedSequence GUICarrera::DesactivarMensajeInicial() {
    co_await engine::Wait(kSegundosMensajeInicial);
    Herramientas::Mostrar(mensaje_inicial, false);
    Herramientas::Mostrar(grupo_hud, true);
    // Set before the lights are started, so whatever IniciarSemaforoSalida runs already finds the
    // message marked as down.
    mensaje_inicial_mostrado = true;
    Anotar("initial message down, countdown started", Time().Time());
    if (script_gestionador_salida != nullptr) {
        script_gestionador_salida->IniciarSemaforoSalida();
    }
}

void GUICarrera::MostrarMensajeFinal(const std::string& msj) {
    // Takes the opening message down too, in case the race ends while it is still up.
    Herramientas::Mostrar(mensaje_inicial, false);
    Herramientas::Mostrar(mensaje_final, true);
    Escribir(texto_mensaje_final, msj);
    Anotar("final message \"" + msj + "\"", Time().Time());
}

void GUICarrera::DesactivarMinimaps() {
    Herramientas::Mostrar(minimap_rallycross, false);
}

std::vector<float> GUICarrera::TiemposIAOrdenados() {
    std::vector<float> tiempos;
    // Starts at 1, leaving entry 0 out of the AI times; EstablecerListadoTiemposIA uses the same
    // range.
    for (int piloto = 1; piloto < VariablesGlobales::kNumeroPilotos; ++piloto) {
        tiempos.push_back(VariablesGlobales::array_pilotos[piloto].GetTiempoEtapa());
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos;
}

void GUICarrera::EstablecerListadoTiemposIA() {
    const std::vector<float> tiempos = TiemposIAOrdenados();
    // Limited by the shortest of the three, so a scene with fewer text rows shows only the fastest
    // drivers. The result must not exceed the number of AI drivers either, because tiempos is
    // indexed by row.
    const size_t filas =
        std::min({static_cast<size_t>(kFilasTiemposIA), array_nombres_pilotos_ia.size(),
                  array_tiempos_pilotos_ia.size()});
    // Drivers with exactly equal times match the same rows; the later one shows in all of them.
    for (int piloto = 1; piloto < VariablesGlobales::kNumeroPilotos; ++piloto) {
        const Piloto& datos = VariablesGlobales::array_pilotos[piloto];
        for (size_t fila = 0; fila < filas; ++fila) {
            // Exact comparison of floats works here because tiempos holds unchanged copies of
            // these same values.
            if (datos.GetTiempoEtapa() == tiempos[fila]) {
                Escribir(array_nombres_pilotos_ia[fila], datos.GetNombre());
                Escribir(array_tiempos_pilotos_ia[fila],
                         Herramientas::FormatearTiempo(datos.GetTiempoEtapa()));
            }
        }
    }
}

void GUICarrera::Tick() {
    tiempo_ejecucion_bloque_codigo += Time().DeltaTime();
    // Time is gathered over frames until it passes the interval. The counter then restarts from
    // zero and drops the excess, so refreshes are never closer together than kSegundosRefresco.
    if (tiempo_ejecucion_bloque_codigo <= kSegundosRefresco) {
        return;
    }
    RefrescarVelocidadYMarcha();
    Escribir(hud_crono,
             script_cronometro != nullptr ? script_cronometro->TiempoCronoTexto() : std::string());
    if (EsRallyCross()) {
        RefrescarLapYPosicion();
    }
    tiempo_ejecucion_bloque_codigo = 0.0f;
}

void GUICarrera::RefrescarVelocidadYMarcha() {
    const float velocidad = script_control_coche_player != nullptr
                                ? script_control_coche_player->velocidad_rigidbody
                                : 0.0f;
    // Rounded down, so 27.7 m/s, which is 99.72 km/h, shows 99. A negative speed is clamped to
    // entry 0 by Entrada.
    const int km_h = static_cast<int>(std::floor(velocidad * kMetrosPorSegundoAKmH));
    Escribir(hud_velocimetro, Entrada(array_enteros_string, km_h));
    const int marcha =
        script_control_coche_player != nullptr ? script_control_coche_player->marcha_actual : 0;
    // Compared with the last gear handled, so the text is looked up only on a change.
    if (marcha != marcha_actual) {
        // Gears count from 0; the driver reads them from 1.
        Escribir(hud_marchas, Entrada(array_enteros_string, marcha + 1));
        marcha_actual = marcha;
    }
}

void GUICarrera::RefrescarLapYPosicion() {
    const int lap = script_gamelogic != nullptr ? script_gamelogic->lap : 0;
    const int posicion =
        script_gamelogic != nullptr ? script_gamelogic->posicion_carrera_player : 0;
    // The lap is shown as it stands, while the position counts from 0 and gets 1 added: position 0
    // reads "1/10". Without the game logic the texts are "0/3" and "1/10".
    Escribir(hud_lap, Entrada(array_enteros_string_lap, lap));
    Escribir(hud_posicion, Entrada(array_enteros_string_pos, posicion + 1));
}

// With b true, opens the panel if needed and writes the running score p. With b false, adds p to
// the credits earned by drifting and closes the panel after a wait.
void GUICarrera::ActivarPuntuacionDrift(bool b, int p) {
    // Shown on the screen, not merely switched on: while the running displays are hidden (the
    // initial message) the panel has not begun, and closing it then would collapse its bar for
    // good.
    const bool mostrado = texto_puntuacion_drifting != nullptr &&
                          texto_puntuacion_drifting->Object().ActiveInHierarchy();
    HUDEfectoPuntuacionesInGame* panel = script_efecto_puntuacion_drift;
    if (b) {
        // The panel is asked to appear only if its text is off the screen and it does not already
        // report appearing, so repeated calls during one drift do not ask again.
        if (!mostrado && panel != nullptr && !panel->GetAparecer()) {
            panel->Aparecer();
        }
        Escribir(texto_puntuacion_drifting,
                 TextoInterfaz::Texto(TextoInterfaz::kDerrape) + std::to_string(p));
        return;
    }
    if (!mostrado) {
        return;
    }
    // Each closing call made while the text is shown adds p, up to the race's limit: with a limit
    // of 500 and 480 earned, a p of 50 gives 500.
    VariablesGlobales::creditos_conseguido_por_derrape =
        std::min(VariablesGlobales::creditos_conseguido_por_derrape + p,
                 VariablesGlobales::limite_creditos_derrape_carrera);
    // The panel closes, and the new total is written, only in a call where Esperar returns true.
    // The closing call therefore has to be repeated until then.
    if (corrutina_desaparicion_puntuacion_drift.Esperar(kSegundosCierrePanelDrift)) {
        if (panel != nullptr) {
            panel->Desaparecer();
        }
        Escribir(guitext_suma_creditos,
                 std::to_string(VariablesGlobales::creditos_conseguido_por_derrape));
    }
}

}  // namespace rally
