#include "game/controls/PilotoAutomatico.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiRect.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/setup/ConfiguradorPartida.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/Controles.h"
#include "game/vehicle/CurvaDeFriccion.h"
#include "game/vehicle/ParametrosCoche.h"

namespace rally {
namespace {

constexpr int kVentanaBusqueda = 60;

float Horizontal(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float Rumbo(const engine::Vec3& desde, const engine::Vec3& hasta) {
    return std::atan2(hasta.x - desde.x, hasta.z - desde.z);
}

float DiferenciaAngulo(float a, float b) {
    float d = std::fmod(b - a, 2.0f * engine::math::kPi);
    if (d > engine::math::kPi) {
        d -= 2.0f * engine::math::kPi;
    } else if (d < -engine::math::kPi) {
        d += 2.0f * engine::math::kPi;
    }
    return d;
}

}  // namespace

PilotoAutomatico::~PilotoAutomatico() {
    // A pointer still down when the scene goes would stay down in the input, and a press with
    // the same pointer in the next race would count for nothing. Off the screen, the lift
    // touches no control of the next scene.
    const engine::Vec2 fuera{-1.0f, -1.0f};
    for (const int puntero : {kPunteroAcelerador, kPunteroFreno, kPunteroDireccion}) {
        engine::Input::InjectPointerUp(puntero, fuera);
    }
}

void PilotoAutomatico::OnBegin() {
    coche_ = GetScene().FindWithTag(nombres::kTagPlayer);
    control_ = coche_ != nullptr ? coche_->GetComponent<ControlCochePlayer>() : nullptr;
    if (engine::SceneObject* logica = GetScene().Find(nombres::kGameLogic)) {
        controles_ = logica->GetComponent<Controles>();
    }
    if (control_ == nullptr || controles_ == nullptr || linea_central.size() < 2) {
        engine::Log::Warning("autopilot: no player car, controls or centre line; not driving");
        SetEnabled(false);
        return;
    }
    for (int i = 0; i < kRivales; ++i) {
        const std::string tag = nombres::TagCoche(i + 1);
        if (engine::SceneObject* rival = GetScene().FindWithTag(tag)) {
            rivales_.push_back(rival);
        }
    }
    // A driver who knows his car: corners as fast as its tyres' sideways grip allows.
    parametros_ = coche_->GetComponent<ParametrosCoche>();
    AgarreSuperficie();
    if (VariablesGlobales::control_seleccionado != EsquemaControl::Botones &&
        VariablesGlobales::control_seleccionado != EsquemaControl::Volante) {
        // Tilt shows no steering controls to press: drive this race on the buttons, leaving
        // the saved scheme as it is.
        engine::Log::Info("autopilot: steering with the buttons instead of tilt for this race");
        VariablesGlobales::control_seleccionado = EsquemaControl::Botones;
        for (engine::SceneObject* boton :
             {controles_->GetBotonIzquierda(), controles_->GetBotonDerecha()}) {
            if (boton != nullptr) {
                boton->SetActive(true);
            }
        }
    }
}

// The grip of the surface the car is on: snow holds less than gravel, asphalt more.
void PilotoAutomatico::AgarreSuperficie() {
    if (parametros_ != nullptr && parametros_->curva_de_friccion != nullptr) {
        // The axle that lets go first sets the pace; sideways on loose ground the car goes
        // through the bend in a held slide, a little faster than on the grip of its tail.
        const float eje = parametros_->GetAgarreEjeMasDebil();
        const float estilo = SueloSuelto() ? kAgarreCruzando : 1.0f;
        aceleracion_lateral = kAceleracionLateralPorAgarre *
                              parametros_->curva_de_friccion->sideways_friction_stiffness_factor *
                              parametros_->factor_superficie_lateral * std::min(1.0f, eje) * estilo;
    }
}

void PilotoAutomatico::Tick() {
    AgarreSuperficie();
    const engine::Vec3 posicion = coche_->Position();
    Seguir(posicion);
    const float v = control_->velocidad_rigidbody;
    const float adelante = 5.0f + 0.35f * v;
    const engine::Vec3 objetivo = PuntoAdelante(adelante);
    const engine::Vec3 frente = coche_->Forward();
    const float error = DiferenciaAngulo(std::atan2(frente.x, frente.z), Rumbo(posicion, objetivo));
    // Pure pursuit: the steering that bends the car's path through the point ahead.
    const float curvatura = 2.0f * std::sin(error) / std::max(adelante, 1.0f);
    const float angulo_maximo = 30.0f * engine::math::kDegToRad;
    Direccion(std::atan(2.5f * curvatura) / angulo_maximo * 2.0f);
    const float deseada = std::min(VelocidadCurvas(v), VelocidadTrasRivales());
    // Coasting for the swing: the wanted speed drops below the car's, without braking.
    Pedales(v, Cruzar(v, deseada) ? std::max(0.0f, v - 1.0f) : deseada);
}

float PilotoAutomatico::VelocidadCurvas(float velocidad) const {
    return VelocidadObjetivo(CurvaAdelante(25.0f + 1.2f * velocidad));
}

bool PilotoAutomatico::Cruzar(float velocidad, float objetivo) {
    const float dt = Time().DeltaTime();
    pausa_cruce_ = std::max(0.0f, pausa_cruce_ - dt);
    if (cruce_ > 0.0f) {
        cruce_ -= dt;
        return true;
    }
    if (!SueloSuelto() || pausa_cruce_ > 0.0f || velocidad < kVelocidadCruce ||
        objetivo < velocidad - 3.0f || CurvaAdelante(20.0f) < kGiroCruce) {
        return false;
    }
    cruce_ = kDuracionCruce;
    pausa_cruce_ = kPausaCruce;
    return true;
}

// Alone on a stage: in the pack of a rally-cross race a swinging tail would hit the others.
bool PilotoAutomatico::SueloSuelto() const {
    return parametros_ != nullptr && parametros_->factor_superficie_lateral <= 1.0f &&
           !circuito_cerrado;
}

float PilotoAutomatico::VelocidadTrasRivales() const {
    const engine::Vec3 posicion = coche_->Position();
    const engine::Vec3 frente = coche_->Forward();
    const engine::Vec3 derecha = coche_->Right();
    float limite = velocidad_maxima;
    for (const engine::SceneObject* rival : rivales_) {
        if (!rival->ActiveInHierarchy()) {
            continue;
        }
        const engine::Vec3 d = rival->Position() - posicion;
        const float delante = d.x * frente.x + d.z * frente.z;
        const float lado = d.x * derecha.x + d.z * derecha.z;
        if (delante <= 0.0f || delante >= kAlcanceRivales || std::abs(lado) >= kAnchoRival) {
            continue;
        }
        const engine::RigidBody* cuerpo = rival->GetComponent<engine::RigidBody>();
        const engine::Vec3 suya = cuerpo != nullptr ? cuerpo->Velocity() : engine::Vec3(0.0f);
        // Close the gap to a car's length in a second and a half, and never faster than it can
        // brake to the other car's speed in the room left (a car stopped in the way). Within
        // that length it waits: a car it pushed would move off at the speed it is pushed.
        const float hueco = delante - kDistanciaSeguimiento;
        if (hueco <= 0.0f) {
            return 0.0f;
        }
        const float cierre =
            std::min(hueco / kTiempoCierre, std::sqrt(2.0f * kFrenadaRival * hueco));
        limite = std::min(limite, std::max(0.0f, suya.x * frente.x + suya.z * frente.z + cierre));
    }
    return limite;
}

// Behind as well as ahead: a car put back on the road after leaving it stands behind the point
// it had reached.
void PilotoAutomatico::Seguir(const engine::Vec3& posicion) {
    seguimiento_.Seguir(linea_central, posicion, kVentanaBusqueda, circuito_cerrado);
}

engine::Vec3 PilotoAutomatico::PuntoAdelante(float distancia) const {
    const int n = static_cast<int>(linea_central.size());
    const int desde = seguimiento_.Indice();
    int i = desde;
    float recorrido = 0.0f;
    while (recorrido < distancia) {
        int siguiente = i + 1;
        if (siguiente >= n) {
            if (!circuito_cerrado) {
                return linea_central.back();
            }
            siguiente = 0;
        }
        recorrido += Horizontal(linea_central[static_cast<size_t>(i)],
                                linea_central[static_cast<size_t>(siguiente)]);
        i = siguiente;
        if (i == desde) {
            break;
        }
    }
    return linea_central[static_cast<size_t>(i)];
}

float PilotoAutomatico::CurvaAdelante(float distancia) const {
    // The largest change of heading over any stretch of 30 m in the road ahead.
    constexpr float kPaso = 10.0f;
    float mayor = 0.0f;
    for (float d = 0.0f; d < distancia; d += kPaso) {
        const engine::Vec3 a = PuntoAdelante(d);
        const engine::Vec3 b = PuntoAdelante(d + 15.0f);
        const engine::Vec3 c = PuntoAdelante(d + 30.0f);
        mayor = std::max(mayor, std::abs(DiferenciaAngulo(Rumbo(a, b), Rumbo(b, c))));
    }
    return mayor;
}

float PilotoAutomatico::VelocidadObjetivo(float giro) const {
    if (giro < 1e-3f) {
        return velocidad_maxima;
    }
    // A turn of `giro` between two 15 m chords has a radius of about 15 / giro.
    const float radio = 15.0f / giro;
    return std::min(velocidad_maxima, std::sqrt(aceleracion_lateral * radio));
}

void PilotoAutomatico::Pulsar(int puntero, engine::SceneObject* control, bool pulsar) {
    if (control == nullptr) {
        return;
    }
    const engine::UiRect* rect = control->GetComponent<engine::UiRect>();
    if (rect == nullptr) {
        return;
    }
    const engine::Vec2 centro = rect->ScreenCenter();
    if (pulsar) {
        engine::Input::InjectPointerDown(puntero, centro);
    } else {
        engine::Input::InjectPointerUp(puntero, centro);
    }
}

void PilotoAutomatico::Pedales(float velocidad, float objetivo) {
    // A band round the wanted speed rather than a lift at every step above it: on loose ground
    // each lift shifts weight onto the nose and swings the tail out.
    const bool acelerar = acelerando_ ? velocidad < objetivo + kBandaAcelerador
                                      : velocidad < objetivo - kBandaAcelerador;
    // Held to a standstill behind a car stopped in the way, it brakes rather than rolls on.
    const bool frenar = velocidad > objetivo + 3.0f || (objetivo < 0.5f && velocidad > 0.5f);
    if (acelerar != acelerando_) {
        Pulsar(kPunteroAcelerador, controles_->GetBotonAcelerador(), acelerar);
        acelerando_ = acelerar;
    }
    if (frenar != frenando_) {
        Pulsar(kPunteroFreno, controles_->GetBotonFreno(), frenar);
        frenando_ = frenar;
    }
}

engine::SceneObject* PilotoAutomatico::ControlIzquierda() const {
    return VariablesGlobales::control_seleccionado == EsquemaControl::Volante
               ? controles_->GetBotonIzquierdaVolante()
               : controles_->GetBotonIzquierda();
}

engine::SceneObject* PilotoAutomatico::ControlDerecha() const {
    return VariablesGlobales::control_seleccionado == EsquemaControl::Volante
               ? controles_->GetBotonDerechaVolante()
               : controles_->GetBotonDerecha();
}

void PilotoAutomatico::Direccion(float deseado) {
    // Holding a steering control ramps the input up; letting go snaps it back to the centre. So
    // the driver holds until the input reaches twice the wanted amount and lets go for a frame:
    // the input saws between nothing and twice the wish, which averages out at the wish.
    const float actual = control_->input_giro;
    const float pico = std::min(2.0f * std::abs(deseado), 1.0f);
    engine::SceneObject* quiero = nullptr;
    if (deseado > 0.03f && (actual < pico || actual >= control_->giro_maximo)) {
        quiero = ControlDerecha();
    } else if (deseado < -0.03f && (actual > -pico || actual <= -control_->giro_maximo)) {
        quiero = ControlIzquierda();
    }
    if (quiero == girando_) {
        return;
    }
    if (girando_ != nullptr) {
        Pulsar(kPunteroDireccion, girando_, false);
    }
    if (quiero != nullptr) {
        Pulsar(kPunteroDireccion, quiero, true);
    }
    girando_ = quiero;
}

}  // namespace rally
