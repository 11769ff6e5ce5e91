#pragma once

#include "engine/core/SceneScript.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class Image;
class Text;
class UiRect;
}  // namespace engine

namespace rally {

// The animated panel behind the drift score: a bar that grows open, stays while the drift lasts
// and shrinks closed afterwards.
class HUDEfectoPuntuacionesInGame : public engine::SceneScript {
  public:
    // Set in the scene: the drift score text and the bar behind it. Without them the panel logs
    // once and stays off.
    engine::Text* texto = nullptr;
    engine::Image* fondo = nullptr;
    engine::Color color_fondo_normal{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color color_fondo_desaparecer{1.0f, 1.0f, 1.0f, 1.0f};
    // The bar's width in the scene, read at OnBegin.
    float ancho_original = 0.0f;
    // Opening and closing speed, width units per second.
    float smooth = 0.0f;
    // Optional: played once when the bar is fully open.
    engine::AudioSource* efecto_sonido = nullptr;
    // Width reached while opening.
    float aux = 0.0f;
    bool aparecer = false;
    bool desaparecer = false;

    void OnBegin() override;
    void Tick() override;

    void Aparecer() { aparecer = true; }
    // The bar jumps to full width in its closing colour and the score goes; nothing on a panel
    // that is off.
    void Desaparecer();
    bool GetAparecer() const { return aparecer; }
    bool GetDesaparecer() const { return desaparecer; }

  private:
    void Abrir(float dt);
    void Cerrar(float dt);
    float AnchoFondo() const;
    void SetAnchoFondo(float ancho);
    void MostrarPanel(bool visible);
    bool TextoVisible() const;

    engine::UiRect* rect_fondo_ = nullptr;
};

}  // namespace rally
