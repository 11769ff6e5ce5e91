#pragma once

#include "engine/core/SceneScript.h"

namespace rally {

// On a result screen that opens under an advert: the screen holds still and silent (time scale
// 0, sound paused) until the advert is closed, so its counting credits, its sounds and its stars
// start when the player first sees them. Without an advert it does nothing.
class EsperaCierreAnuncio : public engine::SceneScript {
  public:
    void OnCreate() override;
    void Tick() override;

    bool Esperando() const { return esperando_; }

  private:
    bool esperando_ = false;
};

}  // namespace rally
