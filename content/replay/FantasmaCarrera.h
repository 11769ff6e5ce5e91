#pragma once

namespace engine {
class Scene;
}

namespace content {

class RoadSpline;
struct TrackLayout;

// Gives a race scene its recorder ("GrabadorCarrera" on "GameLogic"), so that every race can
// become a ghost and a replay; and a stage its ghost car ("CocheFantasma") with the pause
// menu's row that shows or hides it, and its two split times ("TiemposParciales") with their
// HUD panel. Call after the race wiring; a scene without the race logic records nothing, one
// without the HUD or the pause menu goes without them.
class FantasmaCarrera {
  public:
    static void AnadirEtapa(engine::Scene& scene, const TrackLayout& layout, const RoadSpline& road,
                            float start, float finish);
    static void AnadirCircuito(engine::Scene& scene);
};

}  // namespace content
