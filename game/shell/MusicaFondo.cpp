#include "game/shell/MusicaFondo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/state/VariablesGlobales.h"

namespace rally {

void MusicaFondo::OnCreate() {
    engine::Scene& scene = GetScene();
    scene.KeepAcrossLoads(Object());
    // A music object that comes with a re-entered scene gives way to the one already playing.
    if (scene.FindAllWithTag(kTag).size() > 1) {
        scene.Destroy(Object());
    }
    sound_source = GetComponent<engine::AudioSource>();
    if (sound_source == nullptr) {
        sound_source = &Object().AddComponent<engine::AudioSource>();
    }
}

void MusicaFondo::OnBegin() {
    sound_source->SetVolume(0.5f);
    sound_source->SetClip(sound_clip);
    sound_source->SetLoop(true);
    if (!sound_source->IsPlaying()) {
        sound_source->Play();
    }
}

void MusicaFondo::Tick() { sound_source->SetMute(!VariablesGlobales::reproducir_musica_menus); }

}  // namespace rally
