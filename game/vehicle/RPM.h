#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

class ControlCochePlayer;
class GestionarSalida;
class ParametrosCoche;

// A notional engine speed for the engine sound: from road speed and the current gear's ratio
// once the race has started, and free revving with the accelerator on the start line.
class RPM : public engine::SceneScript {
  public:
    static constexpr float kRpmRalenti = 1000.0f;
    static constexpr float kRpmMaxima = 8000.0f;
    static constexpr float kSubidaEnParado = 20000.0f;  // rpm per second

    float smooth_rpm = 10.0f;
    ParametrosCoche* script_parametros_coche = nullptr;
    ControlCochePlayer* script_control_coche_player = nullptr;
    GestionarSalida* script_gestionar_salida = nullptr;
    float rpm = 0.0f;
    // Template values: the blended, clamped model, or (only without it) the direct one.
    bool rpm_modo_0 = true;
    bool rpm_modo_1 = false;

    void OnCreate() override;
    void Tick() override;

    float GetRpm() const { return rpm; }

  private:
    void ModoMezclado(float velocidad, float relacion, int pedal);
};

}  // namespace rally
