#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// The hand-over scene between a race and its result: normal speed and sound again, and after
// 2 seconds the result scene of the game mode, whether or not an advert was shown.
class EscenaIntermediaIntersticial : public engine::SceneScript {
  public:
    void OnBegin() override;
    engine::TimedSequence Iniciar();
};

}  // namespace rally
