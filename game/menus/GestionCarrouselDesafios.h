#pragma once

#include <array>
#include <vector>

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class SceneObject;
class UiRect;
}  // namespace engine

namespace rally {

// Three pages of event panels that slide sideways: the page shown eases into the place where the
// first page started, its successor into the second page's place, and the pages before it leave
// to the left by whole page widths.
class GestionCarrouselDesafios : public engine::SceneScript {
  public:
    static constexpr int kPaginas = 3;

    // Set in the scene.
    std::vector<engine::UiRect*> array_paneles;
    std::vector<engine::Image*> array_indicadores_carrousel;
    engine::Color color_activado{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color color_desactivado{1.0f, 1.0f, 1.0f, 0.35f};
    // Share of the remaining way covered per second.
    float smooth_desplazamiento_panales = 8.0f;
    engine::SceneObject* boton_derecha = nullptr;
    engine::SceneObject* boton_izquierda = nullptr;

    // The page shown, 0 to 2.
    int contador = 0;
    // The pages' horizontal positions at the start.
    std::array<float, kPaginas> coordenadas_inicio_x_panel{};

    void OnBegin() override;
    void Tick() override;

    // 1 shows the next page, any other value the previous one.
    void BotonDesplazamiento(int indice);

    // Where page `pagina` goes while page `mostrada` is shown, for pages that start at `inicio`
    // and are `ancho` apart when they leave.
    static float Destino(int pagina, int mostrada, const std::array<float, kPaginas>& inicio,
                         float ancho);

  private:
    void ActualizarIndicadoresYBotones();
    float AnchoPagina() const;
};

}  // namespace rally
