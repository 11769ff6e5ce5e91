#pragma once

#include <memory>

#include "engine/core/SceneScript.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace rally {

// The menu music: one object for the whole run, kept across scenes, silent during races.
class MusicaFondo : public engine::SceneScript {
public:
    static constexpr const char* kTag = "ObjetoMusicaFondo";

    std::shared_ptr<const engine::AudioClip> sound_clip;
    engine::AudioSource* sound_source = nullptr;

    void OnCreate() override;
    void OnBegin() override;
    void Tick() override;
};

}  // namespace rally
