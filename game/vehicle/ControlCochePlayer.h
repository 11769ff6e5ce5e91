#pragma once

#include "engine/core/SceneScript.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class RigidBody;
class WheelCollider;
}  // namespace engine

namespace rally {

class Controles;
class EfectosCoche;
class GameLogic;
class GestionarSalida;
class GiroImagenVolante;
class LogicaBoton;
class ParametrosCoche;

// The player's driving controller, on the car tagged "Player". Every frame it reads the control
// scheme in force, ramps the steering up to a limit that shrinks with speed, gives a short
// counter-steer when the player lets go, sets the body's drag and picks the gear from the road
// speed. Every physics step it measures the speed and, once the start is permitted, applies one
// motor torque to all four wheels. There is no brake force as such: braking is negative torque
// plus a higher body drag, and the top speed comes from the drag rising with speed.
class ControlCochePlayer : public engine::SceneScript {
  public:
    static constexpr float kTorqueFrenado = -1000.0f;
    static constexpr float kTorqueMarchaAtrasRapida = -400.0f;
    static constexpr float kVelocidadMarchaAtrasRapida = 40.0f;  // m/s
    static constexpr float kDivisorDragSinPedal = 100.0f;
    static constexpr float kDragFinalCarrera = 2.0f;
    static constexpr float kDuracionEnderezarDireccion = 0.15f;  // seconds

    engine::WheelCollider* rueda_delantera_izquierda = nullptr;
    engine::WheelCollider* rueda_delantera_derecha = nullptr;
    engine::WheelCollider* rueda_trasera_izquierda = nullptr;
    engine::WheelCollider* rueda_trasera_derecha = nullptr;
    // Motor torque of the last physics step.
    float empuje = 0.0f;
    // Set by race setup before the race starts.
    int engine_torque = 0;
    int divisor_drag = 0;
    TipoEstadoCoche estado_coche = TipoEstadoCoche::frenando;
    // Current gear, 0 to 5.
    int marcha_actual = 0;
    // Speed of the car's body, m/s, and the same in km/h.
    float velocidad_rigidbody = 0.0f;
    float velocidad_rigidbody_km_h = 0.0f;
    engine::RigidBody* rigidbody_car = nullptr;
    // 1 accelerate, -1 brake or reverse, 0 none.
    int input_motor = 0;
    // Within ± giro_maximo; negative is left.
    float input_giro = 0.0f;
    // Limit of the side being steered (negative while steering left).
    float input_giro_maximo = 1.0f;
    // Steering angle in degrees remembered for the counter-steer.
    float giro_actual = 0.0f;
    // Current steering limit, 0.1 to 1.
    float giro_maximo = 1.0f;
    LogicaBoton* boton_acelerador = nullptr;
    LogicaBoton* boton_frenar = nullptr;
    LogicaBoton* boton_derecha = nullptr;
    LogicaBoton* boton_izquierda = nullptr;
    LogicaBoton* boton_mitad_izquierda_volante = nullptr;
    LogicaBoton* boton_mitad_derecha_volante = nullptr;
    bool boton_derecha_pulsado = false;
    bool boton_izquierda_pulsado = false;
    // Last side steered: -1 left, 1 right; 0 only before the first press.
    int direccion_actual = 0;
    bool cambio_direccion = false;
    float retardo_detener_enderezar_direccion = 0.0f;
    GestionarSalida* script_gestionar_salida = nullptr;
    GameLogic* script_gamelogic = nullptr;
    EfectosCoche* script_efectos_coche = nullptr;
    ParametrosCoche* script_parametros_coche = nullptr;
    Controles* script_controles = nullptr;
    GiroImagenVolante* script_volante_ui = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
    void PhysicsTick() override;

    int GetMarchaActual() const { return marcha_actual; }
    float GetInputMotor() const { return static_cast<float>(input_motor); }
    float GetInputGiro() const { return input_giro; }
    float GetVelocidadRigidbody() const { return velocidad_rigidbody; }
    TipoEstadoCoche GetEstadoCoche() const { return estado_coche; }
    void SetEngineTorque(int e_torque_total) { engine_torque = e_torque_total; }
    void SetDivisorDrag(int div_drag) { divisor_drag = div_drag; }

    // The steering limit for the current speed, 0.1 to 1; stored in giro_maximo.
    float CalcularInputGiroMaximo();
    // The tilt reading shaped into a steering input: 2·x·|x|.
    static float EntradaAcelerometro(float x);

  private:
    void ControlBotonesTouch();
    void ControlVolanteJoystickTouch();
    void ControlAcelerometroTouch();
    void LeerPedales();
    void SoltarPedales();
    // One of the steering schemes that ramp: left and right controls and, for the wheel, its
    // image.
    void ControlDireccionTouch(const LogicaBoton* izquierda, const LogicaBoton* derecha,
                               GiroImagenVolante* imagen);
    void GiroGradual(bool acelerometro);
    void FijarGiroRuedas(float angulo);
    void CorregirDireccionLevemente();
    void EstablecerDrag();
    void CambioDeMarchas();
    int MarchaSegunVelocidad(float km_h) const;
};

}  // namespace rally
