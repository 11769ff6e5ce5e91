#pragma once

#include "engine/core/SceneScript.h"
#include "engine/render/Camera.h"

namespace engine {
class Image;
}

namespace rally {

// Places the minimap when the race begins: a camera looking down on the scene, drawn into a
// square at the top centre of the screen just below the HUD's top bar, showing the area round
// the car on a stage and the whole circuit in rally-cross.
class MiniMap : public engine::SceneScript {
  public:
    static constexpr float kFraccionAncho = 0.15f;
    // The square's top lies this share of its side below the top bar.
    static constexpr float kSeparacion = 0.1f;
    static constexpr float kTamanoRallyCross = 500.0f;
    static constexpr float kTamanoCampeonato = 100.0f;
    static constexpr float kPlanoLejano = 500.0f;
    static constexpr float kPlanoCercano = 0.2f;

    engine::Camera* camara = nullptr;
    engine::Image* fondo_hud_superior = nullptr;
    engine::ViewportRect rect_camera;
    float height = 0.0f;

    void OnBegin() override;

    // The minimap's rectangle in pixels (origin at the bottom left) on a screen of `ancho` ×
    // `alto` pixels under a top bar `barra` pixels high.
    static engine::ViewportRect Rectangulo(int ancho, int alto, float barra);

  private:
    float AlturaBarraSuperior() const;
};

}  // namespace rally
