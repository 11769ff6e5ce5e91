#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

// The stage result's part for the run just raced: its two split times, and the button that
// writes the run as a ghost file into the game's folder (the caption then shows the file's
// name, or that it could not be written). Without a recorded run of this result, the splits
// stay empty and the button hidden.
class ResultadoFantasma : public engine::SceneScript {
  public:
    engine::Text* texto_parciales = nullptr;
    engine::SceneObject* boton_exportar = nullptr;
    engine::Text* texto_boton_exportar = nullptr;

    void OnBegin() override;
    void Exportar();

  private:
    bool hay_carrera_ = false;
};

}  // namespace rally
