#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneScript.h"
#include "game/shell/Corrutina.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

class ControlCochePlayer;
class Cronometro;
class GameLogic;
class GestionarSalida;
class HUDEfectoPuntuacionesInGame;

// The race HUD, on the race scene's object named "GameLogic": the initial message (the time to
// beat, or the winner's reward in rally-cross), which starts the start lights when it goes; speed,
// gear, clock, lap and position while racing; the drift score and the drift credits it pays; the
// final message. Numbers come from tables built when the scene is created and the displays are
// refreshed every tenth of a second, so racing builds no texts apart from the drift score.
class GUICarrera : public engine::SceneScript {
  public:
    static constexpr int kEntradasEnteros = 350;  // speeds 0 to 349 km/h
    static constexpr int kEntradasLap = 5;        // laps 0 to 4
    static constexpr int kEntradasPosicion = 11;  // positions 0 to 10
    static constexpr int kFilasTiemposIA = 4;     // the four fastest computer drivers
    static constexpr float kSegundosMensajeInicial = 7.0f;
    static constexpr float kSegundosRefresco = 0.1f;
    static constexpr float kSegundosCierrePanelDrift = 2.0f;

    // Display elements, set in the scene.
    engine::SceneObject* mensaje_inicial = nullptr;
    engine::Text* texto_mensaje_inicial = nullptr;
    engine::Text* tiempo_mensaje_inicial = nullptr;
    engine::SceneObject* mensaje_final = nullptr;
    engine::Text* texto_mensaje_final = nullptr;
    engine::SceneObject* grupo_hud = nullptr;
    engine::SceneObject* minimap = nullptr;
    engine::SceneObject* minimap_rallycross = nullptr;
    engine::Text* hud_velocimetro = nullptr;
    engine::Text* hud_marchas = nullptr;
    engine::Text* hud_crono = nullptr;
    engine::Text* hud_lap = nullptr;
    engine::Text* hud_posicion = nullptr;
    engine::SceneObject* objeto_lap = nullptr;
    engine::SceneObject* objeto_posicion = nullptr;
    engine::Text* texto_puntuacion_drifting = nullptr;
    engine::Text* guitext_suma_creditos = nullptr;
    HUDEfectoPuntuacionesInGame* script_efecto_puntuacion_drift = nullptr;
    engine::SceneObject* listado_tiempos_ia = nullptr;
    std::vector<engine::Text*> array_nombres_pilotos_ia;
    std::vector<engine::Text*> array_tiempos_pilotos_ia;

    // Entry i is i in decimal; i + "/3"; i + "/10".
    std::vector<std::string> array_enteros_string;
    std::vector<std::string> array_enteros_string_lap;
    std::vector<std::string> array_enteros_string_pos;
    // The wait before the panel of a finished drift closes.
    Corrutina corrutina_desaparicion_puntuacion_drift;
    engine::SceneObject* objeto_gamelogic = nullptr;
    Cronometro* script_cronometro = nullptr;
    GameLogic* script_gamelogic = nullptr;
    GestionarSalida* script_gestionador_salida = nullptr;
    engine::SceneObject* player = nullptr;
    ControlCochePlayer* script_control_coche_player = nullptr;
    bool mensaje_inicial_mostrado = false;
    // The gear last shown, 0-based.
    int marcha_actual = 1;
    // Seconds since the displays were last refreshed.
    float tiempo_ejecucion_bloque_codigo = 0.0f;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;

    // True once the initial message has been taken down.
    bool GetMensajeInicialMostrado() const { return mensaje_inicial_mostrado; }
    void MostrarMensajeInicial(const std::string& msj, const std::string& datos_mensaje);
    // Takes the initial message down after 7 seconds and starts the start lights.
    engine::TimedSequence DesactivarMensajeInicial();
    void MostrarMensajeFinal(const std::string& msj);
    void DesactivarMinimaps();
    // Called by the race logic every frame: `b` while the car drifts at scoring speed, with the
    // drift's score `p`. A finished drift's score goes to the race's drift credits, up to the
    // race's limit.
    void ActivarPuntuacionDrift(bool b, int p);
    // Lists the four fastest computer drivers of the stage, fastest first.
    void EstablecerListadoTiemposIA();

  private:
    // The stage times of computer drivers 1 to 11, fastest first.
    static std::vector<float> TiemposIAOrdenados();
    void ConstruirTablas();
    void RefrescarVelocidadYMarcha();
    void RefrescarLapYPosicion();
};

}  // namespace rally
