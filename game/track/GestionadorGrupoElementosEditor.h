#pragma once

#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

class PosicionadorAlturaElementoEditor;

// Groups scenery elements for the level designers; in the running game it only switches itself
// off.
class GestionadorGrupoElementosEditor : public engine::SceneScript {
  public:
    std::vector<PosicionadorAlturaElementoEditor*> array_script_posicionador_elemento;
    std::vector<engine::SceneObject*> array_elementos_seleccionados;

    void OnCreate() override;
    // Nothing is ever selected in the game.
    bool estaSeleccionado() const { return false; }
};

}  // namespace rally
