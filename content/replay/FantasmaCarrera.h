#pragma once

namespace engine {
class Scene;
}

namespace content {

// Gives a race scene its recorder ("GrabadorCarrera" on "GameLogic"), so that every race can
// become a ghost and a replay, and a stage its ghost car ("CocheFantasma") with the pause
// menu's row that shows or hides it. Call after the race wiring; a scene without the race
// logic records nothing, one without the pause menu gets the ghost without the row.
class FantasmaCarrera {
  public:
    static void Anadir(engine::Scene& scene, bool etapa);
};

}  // namespace content
