#include "game/vehicle/ControlSonidosPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/state/VariablesGlobales.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/RPM.h"

namespace rally {
namespace {

constexpr float kRpmRafaga = 2000.0f;
// The idle recording is made at this engine speed (pitch 1), and its layer gives way to the
// engine recording between idle and kRpmSoloMotor.
constexpr float kRpmGrabacionRalenti = 1500.0f;
constexpr float kRpmSoloMotor = 3000.0f;
constexpr float kVolumenRalenti = 0.3f;
// The engine layer's share of its volume at idle.
constexpr float kMotorEnRalenti = 0.3f;
// Gravel is heard from the speed at which the dust shows and is at full level 15 m/s above it.
constexpr float kVelocidadGravillaMinima = 15.0f;
constexpr float kVelocidadGravillaPlena = 30.0f;
// How fast the gravel level follows the speed, per second.
constexpr float kRapidezGravilla = 4.0f;
// An impact at this relative speed or more sounds at full volume; a touch sounds at a quarter.
constexpr float kImpactoPleno = 15.0f;
constexpr float kImpactoMinimo = 0.25f;

}  // namespace

std::string ControlSonidosPlayer::RutaSonidoMotor(int indice_coche) {
    switch (indice_coche) {
        case 0:
        case 10:
        case 12:
        case 13:
        case 14:
            return "MotorPlayer/SonidoRally_0";
        case 1:
        case 2:
        case 7:
            return "MotorPlayer/SonidoRally_1";
        case 3:
        case 4:
        case 9:
            return "MotorPlayer/SonidoRally_2";
        case 6:
        case 11:
        case 15:
            return "MotorPlayer/SonidoRally_3";
        // Takes cars 5 and 8 as well as any number outside the list, so an unknown car still gets
        // an engine sound.
        default:
            return "MotorPlayer/SonidoRally_4";
    }
}

// Looks below this object first, so the car's own source wins over one of the same name elsewhere.
// The scene-wide search also finds inactive objects. Null means no such object, or one without an
// audio source.
engine::AudioSource* ControlSonidosPlayer::BuscarFuente(const char* nombre) const {
    engine::SceneObject* objeto = Object().FindDescendant(nombre);
    if (objeto == nullptr) {
        objeto = GetScene().FindIncludingInactive(nombre);
    }
    return objeto != nullptr ? objeto->GetComponent<engine::AudioSource>() : nullptr;
}

void ControlSonidosPlayer::OnCreate() {
    sonido_motor = BuscarFuente(nombres::kSonidoMotor);
    sonido_motor_ralenti = BuscarFuente(nombres::kSonidoMotorRalenti);
    sonido_gravilla = BuscarFuente(nombres::kSonidoGravilla);
    sonido_derrape = BuscarFuente(nombres::kSonidoFrenada);
    sonido_impacto = BuscarFuente(nombres::kSonidoImpacto);
    if (sonido_motor == nullptr || sonido_motor_ralenti == nullptr || sonido_gravilla == nullptr ||
        sonido_derrape == nullptr || sonido_impacto == nullptr || script_rpm == nullptr) {
        engine::Log::Warning("car sounds: a sound object or the rev counter is missing; silent");
        SetEnabled(false);
        return;
    }
    sonido_derrape->SetMute(true);
    sonido_derrape->SetRolloff(engine::RolloffMode::Linear);
    sonido_derrape->SetVolume(0.3f);
    sonido_derrape->SetLoop(true);
    sonido_derrape->Play();
    sonido_impacto->SetPitch(0.5f);
    sonido_impacto->SetVolume(0.5f);
    if (engine::SceneObject* logica = GetScene().Find(nombres::kGameLogic)) {
        script_gestionar_salida = logica->GetComponent<GestionarSalida>();
    }
    if (engine::Runtime::HasCurrent()) {
        sonido_motor->SetClip(engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(
            RutaSonidoMotor(VariablesGlobales::coche_seleccionado)));
    }
}

void ControlSonidosPlayer::OnActivate() {
    // Runs on every activation, not just the first, so the engine sound comes back one second
    // after the object is switched on again.
    StartSequence(ActivarAudioMotor(1.0f));
}

void ControlSonidosPlayer::OnBegin() {
    sonido_motor->SetVolume(volumen);
    sonido_motor->SetTime(kPosicionArranque);
}

void ControlSonidosPlayer::Tick() {
    const bool salida =
        script_gestionar_salida == nullptr || script_gestionar_salida->salida_permitida;
    const float ahora = Time().Time();
    if (!salida && ahora > tiempo && script_rpm->rpm > kRpmRafaga) {
        sonido_motor->SetTime(kPosicionArranque);
        tiempo = ahora + engine::Random::Range(0.3f, 0.5f);
    }
    sonido_motor->SetPitch(
        engine::math::Clamp(std::abs(script_rpm->rpm / divisor_pitch), min_pitch, max_pitch));
    MezclarCapasMotor();
    NivelSuperficie();
}

// Low revs are the idle recording played near its own pitch, high revs the engine recording:
// each layer stays close to the speed it was made at, and both change pitch smoothly, so the
// note rises and falls with the revs without a step.
void ControlSonidosPlayer::MezclarCapasMotor() {
    const float rpm = std::abs(script_rpm->rpm);
    const float capa =
        engine::math::Clamp01((rpm - RPM::kRpmRalenti) / (kRpmSoloMotor - RPM::kRpmRalenti));
    const float mezcla = capa * capa * (3.0f - 2.0f * capa);
    sonido_motor->SetVolume(volumen * (kMotorEnRalenti + (1.0f - kMotorEnRalenti) * mezcla));
    sonido_motor_ralenti->SetVolume(kVolumenRalenti * (1.0f - mezcla));
    sonido_motor_ralenti->SetPitch(std::max(rpm, RPM::kRpmRalenti) / kRpmGrabacionRalenti);
}

// The gravel under the tyres grows with speed instead of switching on at full level.
void ControlSonidosPlayer::NivelSuperficie() {
    if (script_rpm->script_control_coche_player == nullptr) {
        return;
    }
    const float v = std::abs(script_rpm->script_control_coche_player->velocidad_rigidbody);
    const float objetivo = engine::math::Clamp01(
        (v - kVelocidadGravillaMinima) / (kVelocidadGravillaPlena - kVelocidadGravillaMinima));
    nivel_gravilla_ +=
        (objetivo - nivel_gravilla_) * engine::math::Clamp01(kRapidezGravilla * Time().DeltaTime());
    sonido_gravilla->SetVolume(nivel_gravilla_);
}

void ControlSonidosPlayer::SetMuteSonidoGravilla(bool b) {
    if (Enabled()) {
        sonido_gravilla->SetMute(b);
    }
}

void ControlSonidosPlayer::SetMuteSonidoDerrape(bool b) {
    if (Enabled()) {
        sonido_derrape->SetMute(b);
    }
}

void ControlSonidosPlayer::EfectoSonidoImpacto() {
    if (Enabled() && sonido_impacto->Object().ActiveInHierarchy()) {
        sonido_impacto->PlayOneShot(sonido_impacto->SharedClip(), 1.0f);
    }
}

void ControlSonidosPlayer::EfectoSonidoImpacto(float velocidad_relativa) {
    if (Enabled() && sonido_impacto->Object().ActiveInHierarchy()) {
        const float fuerza =
            engine::math::Clamp(std::abs(velocidad_relativa) / kImpactoPleno, kImpactoMinimo, 1.0f);
        sonido_impacto->PlayOneShot(sonido_impacto->SharedClip(), fuerza);
    }
}

void ControlSonidosPlayer::ActivarEfectos(bool b) {
    if (!Enabled()) {
        return;
    }
    for (engine::AudioSource* fuente :
         {sonido_motor, sonido_motor_ralenti, sonido_gravilla, sonido_derrape, sonido_impacto}) {
        fuente->Object().SetActive(b);
        if (b) {
            fuente->Play();
        }
    }
}

engine::TimedSequence ControlSonidosPlayer::ActivarAudioMotor(float t) {
    co_await engine::Wait(t);
    // Playing starts a clip from its beginning: jump on to where the engine runs.
    sonido_motor->Play();
    sonido_motor->SetTime(kPosicionArranque);
}

}  // namespace rally
