#pragma once

#include <array>
#include <memory>

#include "engine/core/SceneScript.h"
#include "game/state/Enumeraciones.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Text;
class Texture;
}  // namespace engine

namespace rally {

class TextoEscenaMenuPrincipal;

// The main menu, the hub of the game: the player picks the category (A2 and A1 open once a
// season of the category below has been won) and goes on to the championship, the standings,
// rally cross, the language, the driver's name or the statistics, or quits. Opening it with the
// selected category's season complete starts a new season.
class EscenaMenuInicio : public engine::SceneScript {
  public:
    engine::SceneObject* panel_categorias = nullptr;
    engine::SceneObject* panel_menu_principal = nullptr;
    engine::SceneObject* panel_inferior = nullptr;
    engine::SceneObject* boton_abrir_panel_categorias = nullptr;
    engine::Image* fondo_boton_campeonato = nullptr;
    engine::Image* fondo_boton_rally_cross = nullptr;
    // Indexed by the category's value: A1, A2, A3.
    std::array<std::shared_ptr<const engine::Texture>, 3> texturas_boton_campeonato{};
    std::array<std::shared_ptr<const engine::Texture>, 3> texturas_boton_rally_cross{};
    // Element 0 selects A2, element 1 A1; A3 is always open.
    std::array<engine::Button*, 2> array_botones_categorias{};
    std::array<engine::SceneObject*, 2> array_informacion_desbloqueo_categoria{};
    std::array<engine::Text*, 2> guitext_categoria{};
    engine::Text* guitext_proxima_etapa = nullptr;
    TextoEscenaMenuPrincipal* script_texto_escena = nullptr;
    // Both higher categories open whatever has been won.
    bool desbloquear_todo = false;
    engine::AudioSource* sonido_boton = nullptr;

    void OnCreate() override;

    // 2 selects A3, 1 A2, 0 A1; any other value keeps the selection. Back to the main panel.
    void BotonCategoria(int categoria);
    void BotonAbrirPanelCategorias();
    void CodigoBotonContinuarMundial();
    void CodigoBotonClasificacionMundial();
    void CodigoBotonRallyCross();
    void CodigoBotonSeleccionIdioma();
    void CodigoBotonNombre();
    void CodigoBotonLogros();
    // At once: no sound, no delay.
    void CodigoBotonSalir();

  private:
    void MostrarTextosCategoria();
    void MostrarFondosBotones();
    void BloquearCategorias();
    void MostrarPanelCategorias(bool mostrar);
    void Cargar(const char* escena);
};

}  // namespace rally
