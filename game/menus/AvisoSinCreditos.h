#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace rally {

// A short "not enough credits" message with its buzz, for a purchase the player cannot afford:
// shown for a moment, then gone by itself. It counts real time, so it also goes in a paused
// screen.
class AvisoSinCreditos : public engine::SceneScript {
  public:
    static constexpr float kDuracion = 2.0f;

    // Set in the scene: the message (hidden until needed) and its sound (optional).
    engine::SceneObject* aviso = nullptr;
    engine::AudioSource* sonido = nullptr;

    void OnCreate() override;
    void Tick() override;

    // Shows the message from now for kDuracion seconds and plays the sound.
    void Mostrar();
    bool Visible() const;

  private:
    float hasta_ = 0.0f;
};

}  // namespace rally
