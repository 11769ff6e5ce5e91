#pragma once

#include <vector>

#include "game/replay/MuestraCoche.h"

namespace rally {

// A recorded car played back: the pose at any instant, between the two samples around it.
// Before the first sample the car stands at it, after the last it stays at the last.
class PistaReproducida {
  public:
    PistaReproducida() = default;
    explicit PistaReproducida(std::vector<MuestraCoche> muestras);

    bool Vacia() const { return muestras_.empty(); }
    // Seconds from the first sample to the last.
    double Duracion() const;
    MuestraCoche En(double segundos) const;
    const std::vector<MuestraCoche>& Muestras() const { return muestras_; }

  private:
    std::vector<MuestraCoche> muestras_;
};

}  // namespace rally
