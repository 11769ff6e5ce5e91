#include "content/scenes/MenuScenes.h"

#include <array>

#include "content/Content.h"
#include "content/menus/MenuPages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/menus/EscenasMenus.h"
#include "game/shell/Presentacion.h"

namespace content {
namespace {

void BuildIntro(engine::Scene& scene) {
    scene.CreateObject("Presentacion").AddScript<rally::Presentacion>();
}

struct MenuScene {
    const char* name;
    void (*build)(engine::Scene&);
};

// Every front-end screen: a new screen is one more row here and one page in content/menus.
constexpr std::array<MenuScene, 4> kMenuScenes = {{
    {kIntroScene, BuildIntro},
    {rally::EscenasMenus::kMenuPrincipal, BuildMainMenu},
    {rally::EscenasMenus::kSeleccionCoche, BuildCarSelection},
    {rally::EscenasMenus::kPrecarga, BuildPreload},
}};

}  // namespace

void RegisterMenuScenes(engine::SceneLoader& loader) {
    for (const MenuScene& scene : kMenuScenes) {
        loader.Register(scene.name, scene.build);
    }
}

}  // namespace content
