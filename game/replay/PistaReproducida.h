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
    int Muestras() const { return static_cast<int>(muestras_.size()); }
    MuestraCoche En(double segundos) const;

  private:
    std::vector<MuestraCoche> muestras_;
};

}  // namespace rally
