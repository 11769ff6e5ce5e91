#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace rally {

// The result screens' "Repetición" button: it opens the replay of the race just shown, once the
// result has been applied, and is hidden when no race was recorded.
class AccesoRepeticion : public engine::SceneScript {
  public:
    engine::SceneObject* boton = nullptr;
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;

    void OnBegin() override;
    void BotonRepeticion();
};

}  // namespace rally
