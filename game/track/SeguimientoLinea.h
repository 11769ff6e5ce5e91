#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace rally {

// Which point of a road's centre line a car is at: the nearest in plan, looked for over the
// whole line the first time, then only within `ventana` points either side of the last one
// found, since a car moves a few points a frame (a car put back or cutting a bend too). On a
// closed line the window wraps round.
class SeguimientoLinea {
  public:
    // -1: the first call looks over the whole line; any other value is the point to start from.
    explicit SeguimientoLinea(int inicial = -1) : indice_(inicial) {}

    int Seguir(const std::vector<engine::Vec3>& linea, const engine::Vec3& posicion, int ventana,
               bool cerrada = false);
    void Colocar(int indice) { indice_ = indice; }
    int Indice() const { return indice_; }
    // How far in plan the car was from that point at the last call, metres.
    float Distancia() const { return distancia_; }

  private:
    int indice_;
    float distancia_ = 0.0f;
};

}  // namespace rally
