#pragma once

#include "game/controls/PilotoAutomatico.h"

namespace rally {

class Copiloto;

// The autopilot driving a stage on its co-driver's calls, as a test of the notes: it keeps to
// the road it sees in front of the bonnet (its steering point, a few metres ahead) but chooses
// every speed from the calls it has heard, never from the road further on. For a bend called
// ahead it brakes at kFrenada in time to enter at the speed the call's tightest severity allows
// (the middle of TablaGravedad's band, with its car's grip), and holds that speed until the bend
// ends.
class PilotoNotas : public PilotoAutomatico {
  public:
    static constexpr float kFrenada = 5.0f;

    const Copiloto* copiloto = nullptr;

  protected:
    float VelocidadCurvas(float velocidad) const override;

  private:
    // The speed now that lets the car be at a severity's speed from `desde` to `hasta`.
    float Limite(float aqui, float desde, float hasta, int grado) const;
};

}  // namespace rally
