#pragma once

#include <vector>

#include "engine/core/SceneScript.h"

namespace engine {
class SceneObject;
}

namespace rally {

// The checkpoint chain of one car: the children of its container, in the order they are to be
// passed. Only one of them is active at a time, so a car counts its checkpoints in order and each
// one once.
class GestionPosicionadores : public engine::SceneScript {
  public:
    // Set in the scene: the parent of the chain's checkpoints.
    engine::SceneObject* contenedor_posicionadores = nullptr;
    std::vector<engine::SceneObject*> array_posicionadores;
    // Index of the active checkpoint.
    int contador = 0;

    void OnCreate() override;

    // Moves on to the next checkpoint and shows it; past the last one nothing more comes on.
    void ActivarSiguientePosicionador();
};

}  // namespace rally
