#pragma once

namespace engine {
class SceneObject;
}

namespace content {

class MenuKit;

// The foot of the stage result's times panel: the run's split times and the button that saves
// it as a ghost file ("ResultadoFantasma").
class PanelResultadoFantasma {
  public:
    static void Anadir(MenuKit& kit, engine::SceneObject& panel);
};

}  // namespace content
