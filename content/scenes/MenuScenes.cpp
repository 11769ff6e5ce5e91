#include "content/scenes/MenuScenes.h"

#include "content/Content.h"
#include "content/menus/DriverNamePage.h"
#include "content/menus/LanguagePage.h"
#include "content/menus/RallyCrossResultPage.h"
#include "content/menus/RallyCrossSelectionPage.h"
#include "content/menus/SeasonSummaryPage.h"
#include "content/menus/StageResultPage.h"
#include "content/menus/StandingsPage.h"
#include "content/menus/StatisticsPage.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/menus/EscenasMenus.h"
#include "game/shell/MantenerRotacionPosicionEntreEscenas.h"
#include "game/shell/MusicaFondo.h"
#include "game/shell/Presentacion.h"

namespace content {
namespace {

void BuildIntro(engine::Scene& scene) {
    scene.CreateObject("Presentacion").AddScript<rally::Presentacion>();
}

void AddMenuMusic(engine::Scene& scene) {
    engine::SceneObject& music = scene.CreateObject("MusicaFondo");
    music.SetTag(rally::MusicaFondo::kTag);
    music.AddComponent<engine::AudioSource>();
    auto& script = music.AddScript<rally::MusicaFondo>();
    script.sound_clip =
        engine::Runtime::Current().GetAssets().LoadShared<engine::AudioClip>(kMenuMusic);
}

void AddMenuCamera(engine::Scene& scene) {
    engine::SceneObject& camera = scene.CreateObject("CamaraMenus");
    camera.AddScript<rally::MantenerRotacionPosicionEntreEscenas>();
}

void BuildMainMenu(engine::Scene& scene) {
    AddMenuMusic(scene);
    AddMenuCamera(scene);
}

struct MenuSceneEntry {
    const char* name;
    void (*build)(engine::Scene&);
};

// Every menu and result screen, by the scene name the game loads it by.
const MenuSceneEntry kMenuScenes[] = {
    {"MENU_PRINCIPAL", BuildMainMenu},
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

void RegisterMenuScenes(engine::SceneLoader& loader) {
    loader.Register(kIntroScene, BuildIntro);
    for (const MenuSceneEntry& entry : kMenuScenes) {
        loader.Register(entry.name, entry.build);
    }
}

}  // namespace content
