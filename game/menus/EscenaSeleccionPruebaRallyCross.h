#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class Text;
class Texture;
}  // namespace engine

namespace rally {

class PanelDesafio;

// The rally-cross events as panels (panel i is circuit i): number, surface, the category's
// background and the stars won there in the selected category. Choosing one opens car selection.
class EscenaSeleccionPruebaRallyCross : public engine::SceneScript {
  public:
    // Set in the scene.
    std::vector<PanelDesafio*> array_scripts_paneles_desafios;
    std::vector<engine::Text*> array_indices;
    std::vector<engine::Text*> array_textos_informacion_prueba_rally_cross;
    std::shared_ptr<const engine::Texture> categoriaA1;
    std::shared_ptr<const engine::Texture> categoriaA2;
    std::shared_ptr<const engine::Texture> categoriaA3;
    std::shared_ptr<const engine::Texture> textura_estrellas_desbloqueada;
    std::shared_ptr<const engine::Texture> textura_hueco_estrella;
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;

    void OnCreate() override;

    // A panel's button: stores the circuit and opens car selection after the click. An index
    // with no circuit is refused with a warning.
    void BotonCircuito(int indice_circuito);

    // The surface note of event i: the text of "Tierra", "Asfalto" or "Montaña".
    static const std::string& Superficie(int indice);

  private:
    void MostrarEstrellas();
    void MostrarSuperficies();
    void MostrarFondos();
    void MostrarNumeros();
};

}  // namespace rally
