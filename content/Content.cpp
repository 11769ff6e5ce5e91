/*
 * Fills a runtime with the game's content: sounds, voice clips, adverts, cars and dressing go to
 * its asset loader, scenes to its scene loader. It has to run before a scene is loaded by name.
 */
#include "content/Content.h"

#include "content/ads/PublicidadCasa.h"
#include "content/aicars/CochesIA.h"
#include "content/aicars/OvaloPruebasIA.h"
#include "content/cars/CochesPlayer.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "content/copiloto/ClipsVozCopiloto.h"
#include "content/dressing/DressingAssets.h"
#include "content/scenes/HandOverScene.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/RaceScenes.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/core/Runtime.h"

namespace content {

void RegisterContent(engine::Runtime& runtime) {
    RegisterSounds(runtime.GetAssets());
    ClipsVozCopiloto::Registrar(runtime.GetAssets());
    RegistrarPlantillasPublicidad(runtime.GetAssets());
    // Takes no runtime, as these services belong to the process; it is called again for each
    // runtime set up.
    InstalarServiciosCasa();
    RegistrarCochesPlayer(runtime.GetAssets());
    RegisterCochesIA(runtime.GetAssets());
    DressingAssets::Register(runtime.GetAssets());
    RegisterMenuScenes(runtime.GetLoader());
    RegistrarEscenaPruebaCoche(runtime.GetLoader());
    RegisterHandOverScene(runtime.GetLoader());
    RegisterRaceScenes(runtime.GetLoader());
    OvaloPruebasIA::Registrar(runtime.GetLoader());
}

}  // namespace content
