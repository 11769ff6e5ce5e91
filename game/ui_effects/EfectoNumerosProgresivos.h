#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "game/names/Nombres.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace rally {

// Number texts that count up from 0 to the amounts written into them, in twenty steps, with a
// ticking sound while they count: the credits of the result screens.
class EfectoNumerosProgresivos : public engine::SceneScript {
  public:
    static constexpr int kPasos = 20;

    // Set in the scene: the texts that count.
    std::vector<engine::Text*> array_guitext;
    // One entry per text, rebuilt at creation.
    std::vector<int> array_factores_progresion;
    std::vector<int> array_valores_finales;
    std::vector<int> array_valores_actuales;
    // Seconds between steps, and before the first one.
    float retardo_progresion = 0.05f;
    float retardo_inicio_progresion = 0.0f;
    // Game time of the next step.
    float tiempo_sumar = 0.0f;
    bool activar_progresion = false;
    // Found at creation on the object named nombres::kSonidoProgresionNumeros; may be absent.
    engine::AudioSource* efecto_sonoro = nullptr;

    void OnCreate() override;
    void Tick() override;

    // Counts the texts up to the integers written in them now. A text that does not hold a whole
    // number counts as 0 (with one warning in the log).
    void ActivarEfectosNumerosProgresivo();
    // Every text shows its final value and nothing is counting.
    bool Terminado() const;

  private:
    void CalcularAumentoSegunCantidad();
    engine::TimedSequence IniciarProgresion();
    void Avanzar();
    void Mostrar(size_t i);
    void AjustarTamanos();
};

}  // namespace rally
