#include "game/ui_effects/IluminacionPeriodicaUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rally {

void IluminacionPeriodicaUI::OnCreate() {
    if (icono != nullptr) {
        intensidad_inicial = icono->Alpha();
    } else if (texto != nullptr) {
        intensidad_inicial = texto->Alpha();
    }
}

void IluminacionPeriodicaUI::Tick() {
    const auto t = static_cast<float>(Time().Time());
    // A pulse wider than the opacity range rests clear for part of its period.
    aux = std::clamp(intensidad_inicial + rango * std::sin(t * velocidad), 0.0f, 1.0f);
    if (icono != nullptr) {
        icono->SetAlpha(aux);
    }
    if (texto != nullptr) {
        texto->SetAlpha(aux);
    }
}

}  // namespace rally
