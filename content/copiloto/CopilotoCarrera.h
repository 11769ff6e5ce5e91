#pragma once

namespace engine {
class Scene;
}

namespace content {

class RoadSpline;
struct TrackLayout;

// Gives a championship stage its co-driver: the notes of its road from `start` to `finish`
// (PaceNotes), the script that reads them out ("Copiloto"), its voice (a sound source heard the
// same everywhere, "VozCopiloto"), the call strip at the top of the HUD ("TiraNotas") and the
// co-driver's row of the pause menu. Call after the race wiring; a scene without the HUD or the
// pause menu gets the co-driver without them.
class CopilotoCarrera {
  public:
    // The strip shows the next call and the one after it.
    static constexpr int kCasillas = 2;
    static void Anadir(engine::Scene& scene, const TrackLayout& layout, const RoadSpline& road,
                       float start, float finish);
    // Hands the player's car of a stage scene to the autopilot that drives on the co-driver's
    // calls alone (PilotoNotas); false, and nothing done, in a scene without a co-driver, a car
    // or controls.
    static bool ConducirConNotas(engine::Scene& scene);
};

}  // namespace content
