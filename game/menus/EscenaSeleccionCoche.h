#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/SceneScript.h"
#include "game/state/Coche.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
class Texture;
}  // namespace engine

namespace rally {

class HUDDatosCoche;
class HUDDineroBarraSuperior;
class TextoEscenaSeleccionCoche;

// Car selection: the catalogue's cars one at a time on the showroom's turntable. The player
// unlocks the shown car with credits, buys its upgrades level by level and starts the race with
// it. A car of a category above the one being played can be looked at only.
class AvisoSinCreditos;

class EscenaSeleccionCoche : public engine::SceneScript {
  public:
    // The showroom models stand at this height on their turntable.
    static constexpr float kAlturaModelos = 0.6f;

    // One per catalogue entry, in catalogue order.
    std::vector<engine::SceneObject*> array_modelos_coches;
    int contador_coche = 0;
    engine::Text* texto_coste_creditos = nullptr;
    // At most one of the three is shown.
    engine::SceneObject* HUD_comprar = nullptr;
    engine::SceneObject* HUD_jugar = nullptr;
    engine::SceneObject* HUD_mensaje_categoria_superior = nullptr;
    engine::SceneObject* gui_escena = nullptr;
    engine::SceneObject* panel_comprar_mejora = nullptr;
    engine::Text* guitext_coste_mejora = nullptr;
    engine::Text* texto_nivel_mejora_panel_compra = nullptr;
    engine::Image* icono_mejora_activa = nullptr;
    std::array<std::shared_ptr<const engine::Texture>, Coche::kNumeroMejoras>
        array_iconos_mejoras{};
    std::array<engine::Text*, Coche::kNumeroMejoras> array_textos_botones_mejoras{};
    int mejora_activa = 0;
    HUDDineroBarraSuperior* script_dinero_barra_superior = nullptr;
    HUDDatosCoche* script_hud_datos_coche = nullptr;
    TextoEscenaSeleccionCoche* script_texto = nullptr;
    engine::AudioSource* sonido_boton = nullptr;
    engine::AudioSource* sonido_mejora = nullptr;
    // Optional, set in the scene: what a purchase the credits do not cover shows.
    AvisoSinCreditos* script_aviso_sin_creditos = nullptr;

    void OnBegin() override;

    void CodigoBotonDerecha();
    void CodigoBotonIzquierda();
    // Too few credits buys nothing and changes nothing.
    void CodigoBotonComprarCoche();
    // Writes the level into the panel; at level 10 the panel stays shut.
    void CodigoBotonAbrirPanelComprarMejora(int indice_mejora);
    void CodigoBotonCerrarPanelComprarMejora();
    void CodigoBotonComprarMejora();
    void CodigoBotonIniciarCarrera();

  private:
    Coche& CocheMostrado() const;
    int NumeroModelos() const;
    void Refrescar();
    void MostrarPrecio();
    void MostrarEstadoDesbloqueo();
    void MostrarModelo();
    void MostrarTextosMejoras();
    void CerrarPanelMejora();
    void AvisarSinCreditos();
};

}  // namespace rally
