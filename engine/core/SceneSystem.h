#pragma once

namespace engine {

// A per-scene service (the physics world, the draw lists, ...) that the frame loop drives.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // At the start of every frame, after a scene load and before the physics steps, also while
    // the time scale is 0 (user-interface events run here).
    virtual void FrameBegin() {}
    // One fixed step of `dt` seconds, after every script's PhysicsTick.
    virtual void FixedStep(float /*dt*/) {}
    // After every script's LateTick, before drawing.
    virtual void FrameEnd() {}
};

}  // namespace engine
