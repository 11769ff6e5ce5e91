#pragma once

#include <string>
#include <string_view>

#include "engine/core/SceneScript.h"

namespace rally {

class GestionPosicionadores;

// A checkpoint volume. In rally-cross it belongs to the chain of one car: when that car passes it,
// the chain's next checkpoint comes on, the car's counter goes up by one and this checkpoint goes
// off. In a championship stage it is the finish line and reacts to whatever enters it.
class Posicionador : public engine::SceneScript {
  public:
    // Set in the scene: the tag of the car whose checkpoint this is, and that car's chain.
    std::string tag_coche;
    GestionPosicionadores* script_gestion_posicionadores = nullptr;

    void OnVolumeEntered(engine::Collider& other) override;

    // The counter of the car tagged `tag` ("Player" 0, "Player_IA_0" to "Player_IA_8" 1 to 9);
    // -1 for any other tag.
    static int IndiceContador(std::string_view tag);
};

}  // namespace rally
