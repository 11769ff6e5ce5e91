#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

namespace rally {

class CamaraRepeticion;

// The replay screen's ground, under its buttons: a finger or the mouse dragged across it turns
// the free orbit camera around the car.
class ArrastreOrbita : public engine::PointerHandler {
  public:
    CamaraRepeticion* script_camara = nullptr;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void Tick() override;

  private:
    std::optional<int> puntero_;
    engine::Vec2 anterior_{0.0f};
};

}  // namespace rally
