#include "content/scenes/MenuScenes.h"

#include "content/Content.h"
#include "content/ads/PublicidadCasa.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/shell/MantenerRotacionPosicionEntreEscenas.h"
#include "game/shell/MusicaFondo.h"
#include "game/shell/Presentacion.h"

namespace content {
namespace {

void BuildIntro(engine::Scene& scene) {
    scene.CreateObject("Presentacion").AddScript<rally::Presentacion>();
    AnadirPublicidadInicio(scene);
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

}  // namespace

void RegisterMenuScenes(engine::SceneLoader& loader) {
    loader.Register(kIntroScene, BuildIntro);
    loader.Register("MENU_PRINCIPAL", BuildMainMenu);
}

}  // namespace content
