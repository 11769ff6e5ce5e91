#pragma once

#include <array>

#include "engine/core/SceneScript.h"

namespace rally {

// The one gear table all cars share: entry k is the road speed (km/h) at which gear k ends and
// gear k+1 begins. The player's car uses entries 0 to 4 (gears 0 to 5), the computer cars
// entries 0 to 5 (gears 0 to 6).
class ReglajesCoche : public engine::SceneScript {
  public:
    static constexpr int kNumeroReglajes = 6;
    static constexpr std::array<float, kNumeroReglajes> array_reglajes_rally = {
        80.0f, 110.0f, 130.0f, 150.0f, 170.0f, 190.0f};
};

}  // namespace rally
