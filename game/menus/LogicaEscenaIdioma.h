#pragma once

#include <array>

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace rally {

class TextoEscenaIdiomas;

// The language screen: a choice applies at once (this screen's own captions included) and is
// kept; leaving records that a language was confirmed.
class LogicaEscenaIdioma : public engine::SceneScript {
  public:
    static constexpr int kEspanol = 0;
    static constexpr int kIngles = 1;

    // Set in the scene: the selection frames of the Spanish (0) and the English (1) button.
    std::array<engine::SceneObject*, 2> array_bordes_seleccion_idiomas{};
    TextoEscenaIdiomas* script_texto_escena_idiomas = nullptr;
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;

    void OnBegin() override;

    void BotonSeleccionIdiomaES();
    void BotonSeleccionIdiomaEN();
    void BotonMenuPrincipal();

  private:
    void SeleccionarIdioma(int idioma);
    void RotularEscena();
    void MostrarMarco(int idioma);
};

}  // namespace rally
