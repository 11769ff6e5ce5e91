#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
}

namespace rally {

class GestionarSalida;
class RPM;

// The five sounds of the player's car (engine, idle, gravel, tyre squeal, impact): picks the
// engine recording by car model, pitches it from the engine speed, restarts it in short bursts
// while the player revs on the start line, and offers the impact sound and the mute switches.
// A car missing one of its sound objects or its rev counter logs once and stays silent.
class ControlSonidosPlayer : public engine::SceneScript {
  public:
    // Where the engine recording is restarted from, seconds.
    static constexpr float kPosicionArranque = 5.0f;

    engine::AudioSource* sonido_motor = nullptr;
    engine::AudioSource* sonido_motor_ralenti = nullptr;
    engine::AudioSource* sonido_gravilla = nullptr;
    engine::AudioSource* sonido_derrape = nullptr;
    engine::AudioSource* sonido_impacto = nullptr;
    float min_pitch = 0.0f;
    float max_pitch = 1.5f;
    float divisor_pitch = 6000.0f;
    RPM* script_rpm = nullptr;
    float volumen = 1.0f;
    GestionarSalida* script_gestionar_salida = nullptr;
    // Game time of the next allowed rev burst.
    float tiempo = 0.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;

    void SetMuteSonidoGravilla(bool b);
    void SetMuteSonidoDerrape(bool b);
    void EfectoSonidoImpacto();
    // The impact sound as loud as the blow was hard: `velocidad_relativa` m/s at the contact.
    void EfectoSonidoImpacto(float velocidad_relativa);
    void ActivarEfectos(bool b);
    engine::TimedSequence ActivarAudioMotor(float t);

    // The engine recording of car `indice_coche`.
    static std::string RutaSonidoMotor(int indice_coche);

  private:
    engine::AudioSource* BuscarFuente(const char* nombre) const;
    void MezclarCapasMotor();
    void NivelSuperficie();

    // The gravel noise's level, which follows the car's speed smoothly.
    float nivel_gravilla_ = 0.0f;
};

}  // namespace rally
