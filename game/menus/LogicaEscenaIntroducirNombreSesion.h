#pragma once

#include "engine/core/SceneScript.h"

namespace engine {
class AudioSource;
}

namespace rally {

class LogicaTextfieldIntroducirNombre;

// The driver-name screen's save button.
class LogicaEscenaIntroducirNombreSesion : public engine::SceneScript {
  public:
    // Set in the scene.
    LogicaTextfieldIntroducirNombre* script_introducir_nombre_sesion = nullptr;
    // Found by the object name "SonidoPulsacion".
    engine::AudioSource* sonido_boton = nullptr;

    void OnCreate() override;
    // Stores the name being edited and returns to the main menu after the click.
    void BotonGuardarNombre();
};

}  // namespace rally
