#pragma once

namespace engine {
class Scene;
}

namespace content {

// Gives a race scene its recorder ("GrabadorCarrera" on "GameLogic"), so that every race can
// become a ghost and a replay. Call after the race wiring; a scene without the race logic
// records nothing.
class FantasmaCarrera {
  public:
    static void Anadir(engine::Scene& scene);
};

}  // namespace content
