#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// Puts the direct children of its object on layer 8 when the scene begins.
class EstablecerLayer : public engine::SceneScript {
public:
    static constexpr int kLayer = 8;
    void OnBegin() override;
};

}  // namespace rally
