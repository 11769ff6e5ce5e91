#pragma once

#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class Image;
}

namespace rally {

// On screens twice as wide as they are high or wider (phones held sideways), pushes the side
// panels outwards from the centre so the middle of the screen stays clear. The shift grows with
// the reference panel's distance from the centre.
class AjustePanelesLaterales : public engine::SceneScript {
  public:
    engine::Image* panel_referencia = nullptr;
    std::vector<engine::Image*> array_paneles_ajuste;
    // Width over height in whole numbers: 1 for 16:9, 2 from 18:9 up to just under 27:9.
    float aspect_ratio_pantalla = 1.0f;
    float desplazamiento_hacia_centro_pixeles = 0.0f;
    float factor_desplazamiento_hacia_centro = 1.0f;

    void OnCreate() override;
    void OnBegin() override;
};

}  // namespace rally
