#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "content/ui/MenuIcons.h"
#include "game/texts/TextoInterfaz.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace content {

class MenuKit;
struct RaceSceneWiring;

// One choice of a settings row: its pictures and its word.
struct OpcionMenuPausa {
    std::vector<MenuIcon> dibujos;
    rally::TextoInterfaz::Textos palabra;
};

struct FilaMenuPausa {
    engine::Text* titulo = nullptr;
    std::array<engine::Button*, 3> botones{};
};

// The pause menu's settings panel ("PanelPausa") in a scene, found even while the menu is shut;
// null in a scene without the pause menu.
engine::SceneObject* PanelMenuPausa(engine::Scene& scene);

// One settings row of the pause menu's panel, `fila` rows under the first (the three driving
// settings take 0 to 2; a stage's co-driver 3 and its ghost 4): its caption at the left, up to
// three choices, each with its picture over its word and a check mark in its corner for the
// current choice, `marcas` taking one mark per choice. Buttons are named `nombre`_0 on, their
// marks `nombre`_N_Marca.
FilaMenuPausa AnadirFilaMenuPausa(MenuKit& kit, engine::SceneObject& panel, const char* nombre,
                                  int fila, const std::string& titulo,
                                  std::span<const OpcionMenuPausa> opciones,
                                  std::span<engine::Image*> marcas,
                                  const std::function<void(int)>& elegir);

// The pause menu on the menu kit: its title, then one row per driving setting (control scheme,
// steering, brakes), each choice a button with its picture, its word under it and a check mark
// on the current one, then Continue and Retire. A stage's co-driver and ghost add a row
// each (AnadirFilaMenuPausa).
void ConstruirMenuPausaCarrera(engine::Scene& scene, engine::SceneObject& canvas,
                               RaceSceneWiring& wiring);

}  // namespace content
