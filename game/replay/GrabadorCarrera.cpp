/*
 * Samples the cars' poses at a fixed rate, whatever the frame rate, and packs the finished race
 * into ultima_carrera. OnBegin collects the cars; LateTick waits for the race clock, fixes the
 * starting instant, then calls Muestrear every frame until the finish, when Guardar runs once. A
 * car's `anterior` holds its pose of the previous frame, and samples are blended between that and
 * the current pose. The ghost is taken from coches_[0], so the player's car has to be added first.
 */
#include "game/replay/GrabadorCarrera.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/RPM.h"

namespace rally {
namespace {

constexpr double kIntervalo = 1.0 / PistaGrabada::kHercios;
constexpr std::array<const char*, MuestraCoche::kRuedas> kRuedas{
    "RuedaDelanteraDerecha", "RuedaDelanteraIzquierda", "RuedaTraseraDerecha",
    "RuedaTraseraIzquierda"};

// A wheel model spins only about its axle, so its turn is the angle of that rotation.
float GiroSobreEje(const engine::Quat& q) {
    // A turn of angle a about x has x = sin(a/2) and w = cos(a/2), so twice atan2(x, w) is a: x =
    // w = 0.7071 gives 90. The result can lie anywhere from -360 to 360.
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

float Mezcla(float a, float b, float t) {
    return a + (b - a) * t;
}

// The spin between two samples goes the shorter way round.
float MezclaGiro(float a, float b, float t) {
    // From 350 to 10 the plain difference is -340 and the remainder 20, so halfway gives 360
    // rather than 180. The result may leave 0 to 360; the quantiser wraps it.
    const float diferencia = std::remainder(b - a, 360.0f);
    return a + diferencia * t;
}

MuestraCoche Interpolar(const MuestraCoche& a, const MuestraCoche& b, float t) {
    MuestraCoche m;
    m.posicion = engine::math::Lerp(a.posicion, b.posicion, t);
    m.rotacion = engine::math::Slerp(a.rotacion, b.rotacion, t);
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        m.giro_ruedas[r] = MezclaGiro(a.giro_ruedas[r], b.giro_ruedas[r], t);
    }
    m.direccion = Mezcla(a.direccion, b.direccion, t);
    m.velocidad = Mezcla(a.velocidad, b.velocidad, t);
    // A gear has no value in between, so the nearer sample's is taken, the later one at exactly
    // half.
    m.marcha = t < 0.5f ? a.marcha : b.marcha;
    m.rpm = Mezcla(a.rpm, b.rpm, t);
    return m;
}

}  // namespace

void GrabadorCarrera::OnBegin() {
    coches_.reserve(1 + kCochesIA);
    AnadirCoche(GetScene().FindWithTag(nombres::kTagPlayer));
    if (VariablesGlobales::modo_juego == ModoJuego::rally_cross) {
        for (int n = 0; n < kCochesIA; ++n) {
            AnadirCoche(GetScene().FindWithTag(nombres::TagCoche(n + 1)));
        }
    }
}

void GrabadorCarrera::AnadirCoche(engine::SceneObject* objeto) {
    // A car that is not in the scene is skipped, so the ones after it move up an index.
    if (objeto == nullptr) {
        return;
    }
    Coche& coche = coches_.emplace_back();
    coche.objeto = objeto;
    coche.cuerpo = objeto->GetComponent<engine::RigidBody>();
    coche.control = objeto->GetComponent<ControlCochePlayer>();
    coche.rpm = objeto->GetComponent<RPM>();
    // The steering is read from this one wheel. Parts that are not found stay null, and Medir
    // leaves their fields at the defaults.
    if (engine::SceneObject* rueda = objeto->FindDescendant("WheelDelanteraDerecha")) {
        coche.direccion = rueda->GetComponent<engine::WheelCollider>();
    }
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        if (engine::SceneObject* modelo = objeto->FindDescendant(kRuedas[r])) {
            coche.giros[r] = modelo->FindChild("Giro");
        }
    }
    coche.pista.Reservar(kSegundosReservados);
}

double GrabadorCarrera::TiempoCarrera() const {
    return grabando_ ? Time().TimePrecise() - inicio_ : 0.0;
}

void GrabadorCarrera::LateTick() {
    if (guardada_ || script_game_logic == nullptr || !script_game_logic->crono_iniciado) {
        return;
    }
    const double ahora = Time().TimePrecise();
    // The first frame with the clock running becomes time zero. `anterior` must be filled here,
    // since Muestrear blends from it straight away.
    if (!grabando_) {
        grabando_ = true;
        inicio_ = ahora;
        tiempo_anterior_ = ahora;
        for (Coche& coche : coches_) {
            coche.anterior = Medir(coche);
        }
    }
    Muestrear(ahora);
    // Tested after sampling, so the finishing frame still contributes its samples.
    if (script_game_logic->GetFinalCarrera()) {
        Guardar();
    }
}

void GrabadorCarrera::Muestrear(double ahora) {
    const double paso = ahora - tiempo_anterior_;
    // The instant is computed from the sample count, not by adding the interval again and again,
    // so rounding does not pile up. A slow frame yields several samples: a step of 0.1 s gives
    // about three. The 1e-9 admits an instant that falls on this very frame but is rounded just
    // past it.
    for (double t = inicio_ + siguiente_ * kIntervalo; t <= ahora + 1e-9;
         t = inicio_ + siguiente_ * kIntervalo) {
        // Frames at 0.020 and 0.040 s with a sample due at 0.0333 s give about 0.67. On the first
        // frame the step is 0, and 1 takes the current pose without dividing by zero.
        const float mezcla = paso > 0.0 ? static_cast<float>((t - tiempo_anterior_) / paso) : 1.0f;
        for (Coche& coche : coches_) {
            coche.ultima = Interpolar(coche.anterior, Medir(coche), mezcla);
            coche.pista.Anadir(coche.ultima);
        }
        ++siguiente_;
    }
    // Only after the loop, because the samples above still need the previous frame's poses.
    for (Coche& coche : coches_) {
        coche.anterior = Medir(coche);
    }
    tiempo_anterior_ = ahora;
}

MuestraCoche GrabadorCarrera::Medir(const Coche& coche) const {
    MuestraCoche m;
    m.posicion = coche.objeto->Position();
    m.rotacion = coche.objeto->Rotation();
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        if (coche.giros[r] != nullptr) {
            m.giro_ruedas[r] = GiroSobreEje(coche.giros[r]->LocalRotation());
        }
    }
    if (coche.direccion != nullptr) {
        m.direccion = coche.direccion->SteerAngle();
    }
    if (coche.cuerpo != nullptr) {
        m.velocidad = glm::length(coche.cuerpo->Velocity());
    }
    if (coche.control != nullptr) {
        m.marcha = coche.control->GetMarchaActual();
    }
    if (coche.rpm != nullptr) {
        m.rpm = coche.rpm->GetRpm();
    }
    return m;
}

void GrabadorCarrera::Guardar() {
    // Set before the early return, so a race without cars also ends the recording. The shared
    // result is cleared next, so the previous race's run does not linger.
    guardada_ = true;
    ultima_carrera = {};
    if (coches_.empty()) {
        return;
    }
    ArchivoFantasma& fantasma = ultima_carrera.fantasma;
    fantasma.escena = GetScene().Name();
    fantasma.categoria = static_cast<int>(VariablesGlobales::categoria_seleccionada);
    fantasma.tiempo = VariablesGlobales::tiempo_rally;
    fantasma.parciales = parciales;
    fantasma.muestras = coches_[0].pista.Muestras();
    fantasma.datos = coches_[0].pista.Bytes();
    for (const Coche& coche : coches_) {
        // The coded stream is decoded rather than keeping live samples, so these poses carry the
        // same rounding as the ghost's data. A failed decode leaves an empty track, which keeps
        // the car indices aligned.
        ultima_carrera.coches.push_back(
            PistaGrabada::Decodificar(coche.pista.Bytes(), coche.pista.Muestras())
                .value_or(std::vector<MuestraCoche>{}));
    }
    // An abandoned race keeps its tracks, but this flag stops GuardarSiMejor from storing it as a
    // ghost.
    ultima_carrera.terminada = !VariablesGlobales::abandonar_carrera;
}

}  // namespace rally
