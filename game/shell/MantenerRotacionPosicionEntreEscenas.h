#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// Carries the menu camera's pose from one menu scene to the next, so a moving camera goes on
// without a jump when the screen changes.
class MantenerRotacionPosicionEntreEscenas : public engine::SceneScript {
public:
    void OnBegin() override;
    void LateTick() override;
};

}  // namespace rally
