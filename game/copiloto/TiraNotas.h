#pragma once

#include <vector>

#include "engine/core/SceneScript.h"
#include "game/copiloto/NotaCopiloto.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace rally {

// The call strip at the top of the race screen: the calls the co-driver has given and the car
// has not yet passed, the next one first, each as an icon (severity and arrow) over a line of
// its modifiers and the distance to the next call.
class TiraNotas : public engine::SceneScript {
  public:
    // One box per call shown, with its icon and its line.
    std::vector<engine::SceneObject*> casillas;
    std::vector<engine::Text*> iconos;
    std::vector<engine::Text*> detalles;
    // Off, the strip shows nothing (the pause menu's setting).
    bool activa = true;

    void Mostrar(const std::vector<const NotaCopiloto*>& notas);
    // How many boxes show a call.
    int Mostradas() const { return mostradas_; }

  private:
    int mostradas_ = 0;
};

}  // namespace rally
