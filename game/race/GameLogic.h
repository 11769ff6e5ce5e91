#pragma once

#include <array>

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

class CarSmoothFollow;
class Cronometro;
class EfectosCoche;
class GestionarSalida;
class GUICarrera;
class HUDEfectoPuntuacionesInGame;

// Runs one race on the race scene's object named "GameLogic": times it from the release of the
// cars, works out the player's lap and position in rally-cross, scores drifting, and when the
// player finishes or retires stores the result for the result screens and leaves the race.
class GameLogic : public engine::SceneScript {
  public:
    // Counters: entry 0 the player, 1 to 9 the computer cars "Player_IA_0" to "Player_IA_8".
    static constexpr int kNumeroContadores = 10;
    // Three checkpoints a lap, three laps: the player's ninth checkpoint is the finish.
    static constexpr int kContadorMeta = 9;
    static constexpr int kPuntosPasoDerrape = 10;

    // Checkpoints passed by each car, cleared when the race scene is created. The checkpoints
    // add to it during the physics step; the race logic reads it in the next Tick.
    inline static std::array<int, kNumeroContadores> array_variables_contador{};

    // 0-based (0 leads); rally-cross only.
    int posicion_carrera_player = 5;
    bool final_carrera = false;
    // 1 to 3 in rally-cross; 0 before the first frame and in a championship stage.
    int lap = 0;
    // The player's counter at which the position is next worked out.
    int i = 1;
    bool crono_iniciado = false;
    int puntuacion_drifting = 0;
    // Game time from which the next drift step may be added, and the time between steps.
    float tiempo_suma_drifting = 0.0f;
    float retardo_suma_drifting = 0.1f;

    GUICarrera* script_informacion_gui_carrera = nullptr;
    Cronometro* script_cronometro = nullptr;
    GestionarSalida* script_gestionar_salida = nullptr;
    CarSmoothFollow* script_camara_exterior = nullptr;
    // Set in the scene: the HUD's drift panel.
    HUDEfectoPuntuacionesInGame* script_efecto_puntuacion_drift = nullptr;
    engine::SceneObject* player = nullptr;
    EfectosCoche* script_efectos_coche = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    int GetLap() const { return lap; }
    bool GetFinalCarrera() const { return final_carrera; }
    int GetPosicion() const { return posicion_carrera_player; }

    // The finish sequence: result stored and final message shown at once, the menu music back
    // after 2 seconds, and the hand-over scene 3 seconds after that.
    engine::TimedSequence FinalCarrera(bool abandonar);
    // After `t` seconds the chase camera stops following the car.
    engine::TimedSequence DesacoplarCamaraVehiculo(float t);

  private:
    void PasoRallyCross();
    void PasoCampeonato();
    void PasoCronometro();
    void PasoDerrape();
    void IniciarFinal(bool abandonar);
};

}  // namespace rally
