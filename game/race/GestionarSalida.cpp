/*
 * Runs the start countdown on game time. IniciarSemaforoSalida fixes four deadlines; once the
 * HUD's initial message is gone, Tick lights each lamp as its deadline passes, then puts them out
 * and sets salida_permitida, which GameLogic polls to start the stopwatch. The deadlines begin at
 * 0, so they must be set before the message clears, or the lights and the release all come in one
 * frame.
 */
#include "game/race/GestionarSalida.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/hud/GUICarrera.h"
#include "game/shell/Herramientas.h"

namespace rally {
namespace {
void Pitar(engine::AudioSource* sonido) {
    if (sonido != nullptr && sonido->Object().ActiveInHierarchy()) {
        sonido->PlayOneShot(sonido->SharedClip(), 1.0f);
    }
}

// The start is what a headless run is checked by, so each step of it goes to the log.
void Anotar(const char* que, float ahora) {
    char linea[96];
    // Text that does not fit the 96 bytes, terminator included, is cut off.
    std::snprintf(linea, sizeof linea, "Start: %s at %.2f s", que, ahora);
    engine::Log::Info(linea);
}
}  // namespace

void GestionarSalida::OnCreate() {
    DesactivarSemaforos();
}

void GestionarSalida::IniciarSemaforoSalida() {
    const float ahora = Time().Time();
    salida_permitida = false;
    // Called at game time 12, this lights the lamps after 13, 14 and 15 and releases the cars
    // after 16.
    tiempo_semaforo_1 = ahora + 1.0f;
    tiempo_semaforo_2 = ahora + 2.0f;
    tiempo_semaforo_3 = ahora + 3.0f;
    tiempo_salida = ahora + 4.0f;
}

void GestionarSalida::DesactivarSemaforos() {
    Herramientas::Mostrar(semaforo_1, false);
    Herramientas::Mostrar(semaforo_2, false);
    Herramientas::Mostrar(semaforo_3, false);
}

void GestionarSalida::Tick() {
    const bool mensaje_retirado =
        script_gui_carrera != nullptr && script_gui_carrera->GetMensajeInicialMostrado();
    if (salida_permitida || !mensaje_retirado) {
        return;
    }
    const float ahora = Time().Time();
    EncenderSemaforo(1, semaforo_1, tiempo_semaforo_1, semaforo_1_desactivado, ahora);
    EncenderSemaforo(2, semaforo_2, tiempo_semaforo_2, semaforo_2_desactivado, ahora);
    EncenderSemaforo(3, semaforo_3, tiempo_semaforo_3, semaforo_3_desactivado, ahora);
    // The third light must have been shown as well. After one very long frame the lights and the
    // release can share a Tick, still in order.
    if (ahora > tiempo_salida && semaforo_3_desactivado) {
        salida_permitida = true;
        DesactivarSemaforos();
        Pitar(sonido_salida);
        Anotar("lights out, cars released", ahora);
    }
}

void GestionarSalida::EncenderSemaforo(int numero, engine::SceneObject* semaforo, float tiempo,
                                       bool& encendido, float ahora) {
    if (ahora > tiempo && !encendido) {
        Herramientas::Mostrar(semaforo, true);
        // The reference writes to the light's own flag, which limits it to one beep and one log
        // line.
        encendido = true;
        Pitar(sonido_semaforo);
        Anotar(("light " + std::to_string(numero) + " on").c_str(), ahora);
    }
}

}  // namespace rally
