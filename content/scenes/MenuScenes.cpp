/*
 * Ties each front-end scene name to the function that builds its screen. RegisterMenuScenes walks
 * the table once and gives the loader every pair, so the loader can find a builder by the scene's
 * name.
 */
#include "content/scenes/MenuScenes.h"

#include "content/Content.h"
#include "content/ads/PublicidadCasa.h"
#include "content/menus/DriverNamePage.h"
#include "content/menus/LanguagePage.h"
#include "content/menus/MenuPages.h"
#include "content/menus/RallyCrossResultPage.h"
#include "content/menus/RallyCrossSelectionPage.h"
#include "content/menus/SeasonSummaryPage.h"
#include "content/menus/StageResultPage.h"
#include "content/menus/StandingsPage.h"
#include "content/menus/StatisticsPage.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/menus/EscenasMenus.h"
#include "game/shell/Presentacion.h"

namespace content {
namespace {

void BuildIntro(engine::Scene& scene) {
    scene.CreateObject("Presentacion").AddScript<rally::Presentacion>();
    AnadirPublicidadInicio(scene);
}

// Holds a plain function pointer, so the table can be constexpr; a builder therefore has to be a
// free function or a lambda without captures that takes just the scene.
struct MenuScene {
    const char* name;
    void (*build)(engine::Scene&);
};

// Every front-end screen: a new screen is one more row here and one page in content/menus.
constexpr MenuScene kMenuScenes[] = {
    {kIntroScene, BuildIntro},
    {rally::EscenasMenus::kMenuPrincipal, BuildMainMenu},
    {rally::EscenasMenus::kSeleccionCoche, BuildCarSelection},
    {rally::EscenasMenus::kPrecarga, BuildPreload},
    {rally::EscenasMenus::kResultadoEtapa, BuildStageResultPage},
    {rally::EscenasMenus::kResultadoRallyCross, BuildRallyCrossResultPage},
    {rally::EscenasMenus::kClasificacion, BuildStandingsPage},
    {rally::EscenasMenus::kCampeonatoFinalizado, BuildSeasonSummaryPage},
    {rally::EscenasMenus::kSeleccionRallyCross, BuildRallyCrossSelectionPage},
    {rally::EscenasMenus::kIdioma, BuildLanguagePage},
    {rally::EscenasMenus::kNombre, BuildDriverNamePage},
    {rally::EscenasMenus::kLogros, BuildStatisticsPage},
};

}  // namespace

// Passes the builders on without calling them, so registering creates no scene objects. Names
// should stay unique in the table, since the name is all that tells the loader which screen is
// meant.
void RegisterMenuScenes(engine::SceneLoader& loader) {
    for (const MenuScene& scene : kMenuScenes) {
        loader.Register(scene.name, scene.build);
    }
}

}  // namespace content
