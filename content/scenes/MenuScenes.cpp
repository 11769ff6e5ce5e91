/*
 * Registers the intro and the other front-end screens with the scene loader from a single table
 * that pairs a scene name with the function that fills that scene. The intro's builder is defined
 * here, while the others come from the menu page headers. A builder receives the scene to fill and
 * returns nothing.
 */
#include "content/scenes/MenuScenes.h"

#include "content/Content.h"
#include "content/ads/PublicidadCasa.h"
#include "content/menus/DriverNamePage.h"
#include "content/menus/LanguagePage.h"
#include "content/menus/MenuBackdrops.h"
#include "content/menus/MenuPages.h"
#include "content/menus/RallyCrossResultPage.h"
#include "content/menus/RallyCrossSelectionPage.h"
#include "content/menus/SeasonSummaryPage.h"
#include "content/menus/StageResultPage.h"
#include "content/menus/StandingsPage.h"
#include "content/menus/StatisticsPage.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/names/Nombres.h"
#include "game/shell/Presentacion.h"

namespace content {
namespace {

// The game's title over the menus' scenery while the saved settings are applied.
void BuildIntro(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    // Created before the flag and the title so that they draw over it. The width of 4000 is meant
    // to run past both sides of the screen.
    kit.Picture("Presentacion_Banda", canvas, {kCenter, {0.0f, 40.0f}, {4000.0f, 300.0f}},
                kit.Style().panel);
    // The band is centred at 40 and 300 high, so its lower edge is at 40 - 150 = -110, exactly
    // where this thin line is centred.
    kit.Picture("Presentacion_Filo", canvas, {kCenter, {0.0f, -110.0f}, {4000.0f, 6.0f}},
                kit.Style().accent);
    kit.Icon("Presentacion_Bandera", canvas, {kCenter, {-330.0f, 60.0f}, {150.0f, 150.0f}},
             MenuIcon::Flag, kit.Style().accent);
    // The explicit font size replaces the one the title role would give.
    kit.Label("Presentacion_Titulo", canvas, {kCenter, {60.0f, 60.0f}, {700.0f, 220.0f}}, "RALLY",
              {TextRole::Title, engine::TextAnchor::MiddleCenter, true})
        .SetFontSize(190);
    scene.CreateObject("Presentacion").AddScript<rally::Presentacion>();
    AnadirPublicidadInicio(scene);
}

// A plain function pointer lets the table be constexpr; a builder therefore cannot carry captured
// state and must work from the scene alone.
struct MenuScene {
    const char* name;
    void (*build)(engine::Scene&);
};

// Every front-end screen: a new screen is one more row here and one page in content/menus.
constexpr MenuScene kMenuScenes[] = {
    {kIntroScene, BuildIntro},
    {rally::nombres::kEscenaMenuPrincipal, BuildMainMenu},
    {rally::nombres::kEscenaSeleccionCoche, BuildCarSelection},
    {rally::nombres::kEscenaPrecarga, BuildPreload},
    {rally::nombres::kEscenaResultadoEtapa, BuildStageResultPage},
    {rally::nombres::kEscenaResultadoRallyCross, BuildRallyCrossResultPage},
    {rally::nombres::kEscenaClasificacion, BuildStandingsPage},
    {rally::nombres::kEscenaCampeonatoFinalizado, BuildSeasonSummaryPage},
    {rally::nombres::kEscenaSeleccionRallyCross, BuildRallyCrossSelectionPage},
    {rally::nombres::kEscenaIdioma, BuildLanguagePage},
    {rally::nombres::kEscenaNombre, BuildDriverNamePage},
    {rally::nombres::kEscenaLogros, BuildStatisticsPage},
};

}  // namespace

// Passes the functions on without calling them here, so a row costs nothing beyond its
// registration at this point.
void RegisterMenuScenes(engine::SceneLoader& loader) {
    for (const MenuScene& scene : kMenuScenes) {
        loader.Register(scene.name, scene.build);
    }
}

}  // namespace content
