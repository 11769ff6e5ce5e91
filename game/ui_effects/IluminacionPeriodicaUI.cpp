#include "game/ui_effects/IluminacionPeriodicaUI.h"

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
    aux = intensidad_inicial + rango * std::sin(t * velocidad);
    if (icono != nullptr) {
        icono->SetAlpha(aux);
    }
    if (texto != nullptr) {
        texto->SetAlpha(aux);
    }
}

}  // namespace rally
