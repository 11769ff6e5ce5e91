/*
 * Drives the player's car from touch buttons, an on-screen wheel or the tilt of the device. Tick
 * turns the chosen input into input_motor and input_giro, steers the front wheels, then sets the
 * drag and picks the gear. PhysicsTick measures the speed and puts torque on the four wheels from
 * the pedal and gear that Tick left; the speed and estado_coche it stores feed the steering limit,
 * drag and gear of the following Tick.
 */
#include "game/vehicle/ControlCochePlayer.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/controls/GiroImagenVolante.h"
#include "game/controls/LogicaBoton.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesCoches.h"
#include "game/vehicle/Controles.h"
#include "game/vehicle/EfectosCoche.h"
#include "game/vehicle/ParametrosCoche.h"

namespace rally {
namespace {

constexpr float kKmHPorMs = 3.6f;

LogicaBoton* BotonDe(engine::SceneObject* objeto) {
    return objeto != nullptr ? objeto->GetComponent<LogicaBoton>() : nullptr;
}

// A missing button counts as not pressed, so the control schemes need no null checks of their own.
bool Pulsado(const LogicaBoton* boton) {
    return boton != nullptr && boton->GetPulsado();
}

}  // namespace

void ControlCochePlayer::OnCreate() {
    rigidbody_car = GetComponent<engine::RigidBody>();
    script_efectos_coche = GetComponent<EfectosCoche>();
    script_parametros_coche = GetComponent<ParametrosCoche>();
    if (script_parametros_coche != nullptr) {
        rueda_delantera_izquierda = script_parametros_coche->GetWheelColliderDelanteroIzquierdo();
        rueda_delantera_derecha = script_parametros_coche->GetWheelColliderDelanteroDerecho();
        rueda_trasera_izquierda = script_parametros_coche->GetWheelColliderTraseroIzquierdo();
        rueda_trasera_derecha = script_parametros_coche->GetWheelColliderTraseroDerecho();
    }
    engine::SceneObject* logica = GetScene().Find(nombres::kGameLogic);
    if (logica == nullptr) {
        return;
    }
    script_gestionar_salida = logica->GetComponent<GestionarSalida>();
    script_gamelogic = logica->GetComponent<GameLogic>();
    script_controles = logica->GetComponent<Controles>();
    if (script_controles == nullptr) {
        return;
    }
    boton_acelerador = BotonDe(script_controles->GetBotonAcelerador());
    boton_frenar = BotonDe(script_controles->GetBotonFreno());
    boton_derecha = BotonDe(script_controles->GetBotonDerecha());
    boton_izquierda = BotonDe(script_controles->GetBotonIzquierda());
    boton_mitad_izquierda_volante = BotonDe(script_controles->GetBotonIzquierdaVolante());
    boton_mitad_derecha_volante = BotonDe(script_controles->GetBotonDerechaVolante());
    if (engine::SceneObject* volante = script_controles->GetVolante()) {
        script_volante_ui = volante->GetComponent<GiroImagenVolante>();
    }
}

void ControlCochePlayer::OnBegin() {
    const bool ruedas = rueda_delantera_izquierda != nullptr &&
                        rueda_delantera_derecha != nullptr && rueda_trasera_izquierda != nullptr &&
                        rueda_trasera_derecha != nullptr;
    // OnCreate takes the wheels from script_parametros_coche, so a car without parameters shows up
    // here as one without wheels. Tick and PhysicsTick use all of these pointers unchecked.
    if (script_efectos_coche == nullptr || !ruedas) {
        engine::Log::Warning("player car: no effects, parameters or wheels; not driving");
        SetEnabled(false);
    }
}

void ControlCochePlayer::Tick() {
    switch (VariablesGlobales::control_seleccionado) {
        case EsquemaControl::Botones:
            ControlBotonesTouch();
            break;
        case EsquemaControl::Volante:
            ControlVolanteJoystickTouch();
            break;
        default:
            ControlAcelerometroTouch();
            break;
    }
    // input_giro is a fraction of the full steering angle: 0.5 steers to half of angulo_giro. The
    // angle is set before CorregirDireccionLevemente, which reads it back from the wheel or
    // replaces it.
    FijarGiroRuedas(input_giro * static_cast<float>(script_parametros_coche->angulo_giro));
    CorregirDireccionLevemente();
    EstablecerDrag();
    CambioDeMarchas();
}

// With both pedals down the accelerator wins. With neither, input_motor keeps its value until
// SoltarPedales clears it at the end of the same step.
void ControlCochePlayer::LeerPedales() {
    if (Pulsado(boton_acelerador)) {
        input_motor = 1;
    } else if (Pulsado(boton_frenar)) {
        input_motor = -1;
    }
}

void ControlCochePlayer::SoltarPedales() {
    if (!Pulsado(boton_acelerador) && !Pulsado(boton_frenar)) {
        input_motor = 0;
    }
}

void ControlCochePlayer::ControlBotonesTouch() {
    ControlDireccionTouch(boton_izquierda, boton_derecha, nullptr);
}

void ControlCochePlayer::ControlVolanteJoystickTouch() {
    ControlDireccionTouch(boton_mitad_izquierda_volante, boton_mitad_derecha_volante,
                          script_volante_ui);
}

void ControlCochePlayer::ControlDireccionTouch(const LogicaBoton* izquierda,
                                               const LogicaBoton* derecha,
                                               GiroImagenVolante* imagen) {
    LeerPedales();
    const bool izquierda_pulsada = Pulsado(izquierda);
    const bool derecha_pulsada = Pulsado(derecha);
    if (izquierda_pulsada || derecha_pulsada) {
        // Left wins when both sides are pressed, so exactly one of the two flags is set.
        const int lado = izquierda_pulsada ? -1 : 1;
        boton_izquierda_pulsado = izquierda_pulsada;
        boton_derecha_pulsado = !izquierda_pulsada;
        // True in the step where the pressed side differs from the last one. Going from right (1)
        // to left, lado is -1 and 1 == 1 holds; with left still held, the next step compares -1
        // with 1 and the steering builds up again. direccion_actual survives a release, so right,
        // release, left counts as a change too.
        cambio_direccion = direccion_actual == -lado;
        direccion_actual = lado;
        if (imagen != nullptr) {
            imagen->SetGiroIzquierda(izquierda_pulsada);
            imagen->SetGiroDerecha(!izquierda_pulsada);
        }
    }
    GiroGradual(false);
    // Tested after GiroGradual, so that the amount it has just added is dropped too and the new
    // side starts from the centre.
    if (cambio_direccion) {
        input_giro = 0.0f;
        if (imagen != nullptr) {
            imagen->Resetear();
        }
    }
    // In the step of the release GiroGradual still sees the side held before and adds to it, so
    // both the flags and the steering are cleared here.
    if (!izquierda_pulsada && !derecha_pulsada) {
        boton_izquierda_pulsado = false;
        boton_derecha_pulsado = false;
        input_giro = 0.0f;
        if (imagen != nullptr) {
            imagen->SetGiroIzquierda(false);
            imagen->SetGiroDerecha(false);
            imagen->Resetear();
        }
    }
    SoltarPedales();
}

void ControlCochePlayer::ControlAcelerometroTouch() {
    GiroGradual(true);
    if (Pulsado(boton_acelerador)) {
        input_motor = 1;
    } else if (Pulsado(boton_frenar)) {
        input_motor = -1;
    } else {
        input_motor = 0;
    }
}

// Tilt sets the steering directly, while a held button builds it up over time: with a sensitivity
// of 2 and a limit of 1, full steering takes half a second. The limit is stored negative for the
// left, hence the absolute value before clamping.
void ControlCochePlayer::GiroGradual(bool acelerometro) {
    const float sensibilidad = script_parametros_coche->sensibilidad_controles;
    if (acelerometro) {
        input_giro_maximo = CalcularInputGiroMaximo();
        input_giro = EntradaAcelerometro(engine::Input::Tilt()) * sensibilidad;
    } else if (boton_derecha_pulsado) {
        input_giro_maximo = CalcularInputGiroMaximo();
        input_giro += sensibilidad * Time().DeltaTime();
    } else if (boton_izquierda_pulsado) {
        input_giro_maximo = -CalcularInputGiroMaximo();
        input_giro -= sensibilidad * Time().DeltaTime();
    }
    const float limite = std::abs(input_giro_maximo);
    input_giro = engine::math::Clamp(input_giro, -limite, limite);
}

float ControlCochePlayer::EntradaAcelerometro(float x) {
    return 2.0f * x * std::abs(x);
}

// Narrows the steering with speed. Up to 10 m/s past the threshold the limit stays at 1; at 25
// past it is 10 / 25 = 0.4, and from 100 on it rests at 0.1. The lower bound on d keeps the
// division away from zero and negative values when the car is slower than the threshold.
float ControlCochePlayer::CalcularInputGiroMaximo() {
    const float comienzo =
        static_cast<float>(script_parametros_coche->velocidad_comienzo_reduccion_giro);
    const float d = engine::math::Clamp(velocidad_rigidbody - comienzo, 0.1f, 300.0f);
    giro_maximo = engine::math::Clamp(10.0f / d, 0.1f, 1.0f);
    return giro_maximo;
}

void ControlCochePlayer::FijarGiroRuedas(float angulo) {
    rueda_delantera_izquierda->SetSteerAngle(angulo);
    rueda_delantera_derecha->SetSteerAngle(angulo);
}

// While the player steers, this remembers the wheel angle. Once the input is 0, it holds the
// wheels slightly to the opposite side for kDuracionEnderezarDireccion: an angle of 20 with a
// divisor of 10 gives -2. Clearing giro_actual then ends the correction, and the 0 set by Tick
// stands.
void ControlCochePlayer::CorregirDireccionLevemente() {
    if (input_giro != 0.0f || giro_actual == 0.0f) {
        giro_actual = rueda_delantera_izquierda->SteerAngle();
        return;
    }
    retardo_detener_enderezar_direccion += Time().DeltaTime();
    if (retardo_detener_enderezar_direccion < kDuracionEnderezarDireccion) {
        const float divisor = script_parametros_coche->divisor_enderezar_direccion;
        if (divisor != 0.0f) {
            FijarGiroRuedas(-giro_actual / divisor);
        }
    } else {
        retardo_detener_enderezar_direccion = 0.0f;
        giro_actual = 0.0f;
    }
}

void ControlCochePlayer::EstablecerDrag() {
    // The body is public: with none the speed is whatever was set from outside.
    if (rigidbody_car == nullptr) {
        return;
    }
    // The cases below run from weakest to strongest, each replacing the drag before it. The
    // minimum applies to all but the end of the race, which is set after it.
    float drag = divisor_drag > 0 ? velocidad_rigidbody / static_cast<float>(divisor_drag) : 0.0f;
    if (estado_coche == TipoEstadoCoche::frenando && script_efectos_coche->sobre_suelo) {
        drag = script_parametros_coche->input_frenos * 0.5f;
    }
    // estado_coche comes from the last PhysicsTick and may still say frenando just after the pedal
    // is let go, so this test has to follow the braking one.
    if (input_motor == 0) {
        drag = velocidad_rigidbody / kDivisorDragSinPedal;
    }
    if (drag < VariablesGlobalesCoches::minimo_drag_coches) {
        drag = VariablesGlobalesCoches::minimo_drag_coches;
    }
    if (script_gamelogic != nullptr && script_gamelogic->final_carrera) {
        drag = kDragFinalCarrera;
    }
    rigidbody_car->SetDrag(drag);
    // Off the accelerator the drag slows the car through its tyres, as engine braking does; on
    // it the drive at the same tyres balances it.
    rigidbody_car->SetDragAtGround(
        input_motor > 0 ? 0.0f : script_parametros_coche->GetTrasladoPesoActual());
    script_parametros_coche->SetSinGas(input_motor == 0);
}

int ControlCochePlayer::MarchaSegunVelocidad(float km_h) const {
    if (km_h < script_parametros_coche->GetVelocidadMaximaMarcha(0)) {
        return 0;
    }
    // The speed is a length without sign, so fast reversing would look like driving forwards and
    // change up; the gear is held instead.
    if (estado_coche == TipoEstadoCoche::marcha_atras) {
        return marcha_actual;
    }
    // Climbs until a gear's top speed is above the current one. With tops of 40, 80 and 120 for
    // gears 0 to 2, 90 km/h passes gear 1 and stays in 2. Gear 5 is the last and its top speed is
    // not asked for.
    int marcha = 1;
    while (marcha < 5 && km_h >= script_parametros_coche->GetVelocidadMaximaMarcha(marcha)) {
        ++marcha;
    }
    return marcha;
}

void ControlCochePlayer::CambioDeMarchas() {
    velocidad_rigidbody_km_h = velocidad_rigidbody * kKmHPorMs;
    const int marcha = MarchaSegunVelocidad(velocidad_rigidbody_km_h);
    // Changes down count as well as changes up, so both set off the exhaust effect.
    if (marcha != marcha_actual) {
        script_efectos_coche->FuegoEscape();
        marcha_actual = marcha;
    }
}

void ControlCochePlayer::PhysicsTick() {
    if (rigidbody_car != nullptr) {
        velocidad_rigidbody = glm::length(rigidbody_car->Velocity());
    }
    // Only the torque waits for the start; the speed above is measured regardless, because Tick
    // works from it.
    if (script_gestionar_salida != nullptr && !script_gestionar_salida->salida_permitida) {
        return;
    }
    // The turning sense of this one wheel tells braking from reversing when the brake is pressed.
    // At exactly 0 neither case applies: the last branch gives a negative drive torque, and the
    // reverse case takes over once the wheel turns backwards.
    const float giro_rueda = rueda_delantera_derecha->RotationSpeed();
    float torque = 0.0f;
    if (giro_rueda > 0.0f && input_motor < 0) {
        estado_coche = TipoEstadoCoche::frenando;
        torque = kTorqueFrenado;
    } else if (giro_rueda < 0.0f && input_motor < 0) {
        estado_coche = TipoEstadoCoche::marcha_atras;
        torque = velocidad_rigidbody > kVelocidadMarchaAtrasRapida ? kTorqueMarchaAtrasRapida
                                                                   : kTorqueFrenado;
    } else {
        estado_coche = TipoEstadoCoche::acelerando;
        const float relacion = script_parametros_coche->GetGearRatio(marcha_actual);
        // A larger ratio gives less torque: 600 at a ratio of 3 gives 200, or -200 with the brake
        // pressed from rest and 0 with no pedal. The ratio must not be 0.
        torque = static_cast<float>(engine_torque) / relacion * static_cast<float>(input_motor);
    }
    empuje = torque;
    // Each wheel gets the whole torque, not a quarter of it.
    for (engine::WheelCollider* rueda : {rueda_delantera_izquierda, rueda_delantera_derecha,
                                         rueda_trasera_izquierda, rueda_trasera_derecha}) {
        rueda->SetMotorTorque(torque);
    }
}

}  // namespace rally
