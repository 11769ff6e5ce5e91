#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace rally {

class ConfiguradorPartida;
class GUICarrera;

// The start procedure, on the race scene's object named "GameLogic": it holds the cars until
// three start lights have come on one second apart and gone out together. The countdown waits
// for the race HUD to take its initial message down; game time drives it, so a pause holds it.
class GestionarSalida : public engine::SceneScript {
  public:
    // The three start lights, set in the scene.
    engine::SceneObject* semaforo_1 = nullptr;
    engine::SceneObject* semaforo_2 = nullptr;
    engine::SceneObject* semaforo_3 = nullptr;
    // Game time at which each light comes on, and at which they go out and the cars go.
    float tiempo_semaforo_1 = 0.0f;
    float tiempo_semaforo_2 = 0.0f;
    float tiempo_semaforo_3 = 0.0f;
    float tiempo_salida = 0.0f;
    // The light has been switched on already (each comes on once).
    bool semaforo_1_desactivado = false;
    bool semaforo_2_desactivado = false;
    bool semaforo_3_desactivado = false;
    // The cars may drive; once true it stays true for the rest of the race.
    bool salida_permitida = false;
    // Set in the scene: the HUD whose initial message gates the countdown, and race setup,
    // which the countdown does not need.
    GUICarrera* script_gui_carrera = nullptr;
    ConfiguradorPartida* script_configurador_partida = nullptr;
    // Optional, set in the scene: a beep as each light comes on, a higher one as they go out.
    engine::AudioSource* sonido_semaforo = nullptr;
    engine::AudioSource* sonido_salida = nullptr;

    void OnCreate() override;
    void Tick() override;

    bool GetSalidaPermitida() const { return salida_permitida; }
    // Lights one, two and three 1, 2 and 3 seconds from now; the start 4 seconds from now.
    void IniciarSemaforoSalida();
    void DesactivarSemaforos();

  private:
    // Shows the light once the game time is past its time, unless it has been shown.
    void EncenderSemaforo(int numero, engine::SceneObject* semaforo, float tiempo, bool& encendido,
                          float ahora);
};

}  // namespace rally
