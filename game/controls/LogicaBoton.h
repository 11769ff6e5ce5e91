#pragma once

#include "engine/ui/PointerHandler.h"

namespace rally {

// The press-and-hold state of one touch control. Each control follows the finger that pressed
// it: a finger that slides onto it presses it, sliding off or lifting releases it, and no other
// finger can release it meanwhile, so the accelerator and a steering control can be held at once.
class LogicaBoton : public engine::PointerHandler {
  public:
    bool pulsado = false;
    int pointerID = 0;

    bool GetPulsado() const { return pulsado; }

    void OnPointerDown(const engine::PointerEvent& event) override { Pulsar(event); }
    void OnPointerEnter(const engine::PointerEvent& event) override { Pulsar(event); }
    void OnPointerUp(const engine::PointerEvent& event) override { Soltar(event); }
    void OnPointerLeave(const engine::PointerEvent& event) override { Soltar(event); }

  private:
    void Pulsar(const engine::PointerEvent& event);
    void Soltar(const engine::PointerEvent& event);
};

}  // namespace rally
