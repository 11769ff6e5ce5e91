#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// Sits on a wall point and names the point after it, so the level designers see the chain; the
// builders follow child order instead, and in the game it does nothing.
class ConexionPuntoMuro : public engine::SceneScript {
  public:
    ConexionPuntoMuro* next = nullptr;
};

}  // namespace rally
