#pragma once

#include <array>

#include "engine/math/Math.h"

namespace rally {

// One car at one instant of a recorded run: where it is, how its wheels stand and what its
// instruments read.
struct MuestraCoche {
    static constexpr int kRuedas = 4;
    engine::Vec3 posicion{0.0f};
    engine::Quat rotacion{1.0f, 0.0f, 0.0f, 0.0f};
    // Each wheel's spin about its axle, in degrees (any turn: only the angle in the turn is kept).
    std::array<float, kRuedas> giro_ruedas{};
    // The front wheels' steering angle, in degrees.
    float direccion = 0.0f;
    // Metres a second.
    float velocidad = 0.0f;
    int marcha = 0;
    float rpm = 0.0f;
};

}  // namespace rally
