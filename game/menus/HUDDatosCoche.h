#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class Text;
}

namespace rally {

// Car selection's data panel: category, power and weight of the shown car, with its upgrades
// (upgrades 0 and 1 add power, 2 and 3 take weight off; 2 units per level).
class HUDDatosCoche : public engine::SceneScript {
  public:
    engine::Text* guitext_categoria = nullptr;
    engine::Text* guitext_potencia = nullptr;
    engine::Text* guitext_peso = nullptr;
    int indice_coche = 0;
    int valor_potencia = 0;
    int valor_peso = 0;

    void OnBegin() override;
    void SetIndiceCoche(int ind);
    void EstablecerDatosPantalla();
};

}  // namespace rally
