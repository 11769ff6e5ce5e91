/*
 * Gives the pose at any time by scaling the time to a fractional index into the samples and
 * blending the two neighbours.
 */
#include "game/replay/PistaReproducida.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/replay/PistaGrabada.h"

namespace rally {

PistaReproducida::PistaReproducida(std::vector<MuestraCoche> muestras)
    : muestras_(std::move(muestras)) {}

MuestraCoche PistaReproducida::En(double segundos) const {
    // Must come before the clamp, since size() - 1 wraps round on an empty list.
    if (muestras_.empty()) {
        return {};
    }
    // 1.05 s is position 31.5, halfway between samples 31 and 32.
    const double posicion = std::clamp(segundos * PistaGrabada::kHercios, 0.0,
                                       static_cast<double>(muestras_.size() - 1));
    const auto i = static_cast<std::size_t>(posicion);
    // At the last sample there is no next one to blend with.
    if (i + 1 >= muestras_.size()) {
        return muestras_.back();
    }
    const auto t = static_cast<float>(posicion - static_cast<double>(i));
    const MuestraCoche& a = muestras_[i];
    const MuestraCoche& b = muestras_[i + 1];
    // The copy supplies the gear, which is not blended and stays the earlier sample's until the
    // next is reached.
    MuestraCoche m = a;
    m.posicion = engine::math::Lerp(a.posicion, b.posicion, t);
    m.rotacion = engine::math::Slerp(a.rotacion, b.rotacion, t);
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        m.giro_ruedas[r] =
            a.giro_ruedas[r] + std::remainder(b.giro_ruedas[r] - a.giro_ruedas[r], 360.0f) * t;
    }
    m.direccion = a.direccion + (b.direccion - a.direccion) * t;
    m.velocidad = a.velocidad + (b.velocidad - a.velocidad) * t;
    m.rpm = a.rpm + (b.rpm - a.rpm) * t;
    return m;
}

}  // namespace rally
