#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace rally {
class GUICarrera;
}

namespace content {

// The race HUD's minimaps: a translucent top bar across the HUD (the minimap keeps clear of
// it), a camera that follows the player's car from above on a stage and one over the whole
// circuit in rally-cross, with a marker for the player and each computer car. The race cameras
// are set to leave the markers out and to see as far as the backdrops. Returns the parent of
// both minimaps, which the pause menu hides; `gui` gets the two minimaps to show by mode.
class RaceMinimap {
  public:
    static constexpr float kTopBarHeight = 130.0f;
    // The race cameras see at least this far: the mountains on the horizon.
    static constexpr float kFarClip = 2300.0f;
    // The minimap cameras look down from this high above the terrain's highest point.
    static constexpr float kCameraClearance = 60.0f;
    // Layers of the markers of each minimap (the stage's on the scenery-free minimap layer).
    static constexpr int kCircuitMarkerLayer = 28;

    static engine::SceneObject& Add(engine::Scene& scene, engine::SceneObject& hud,
                                    rally::GUICarrera& gui);
};

}  // namespace content
