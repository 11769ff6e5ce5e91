#pragma once

#include <cstdint>
#include <vector>
#include "engine/core/Component.h"

#include "engine/core/TimedSequence.h"

namespace engine {

class Clock;
class Collider;
struct Impact;

// Base of every game script. The engine calls the hooks in this order: OnCreate when the object
// is created (or first activated, if it starts inactive), OnActivate each time it becomes active,
// OnBegin once before its first frame, then every frame Tick, every fixed physics step
// PhysicsTick, every frame LateTick after all Tick hooks, OnVolumeEntered when another collider
// enters a trigger volume of its object and OnImpact when its body collides.
class SceneScript : public Component {
  public:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnBegin() {}
    virtual void Tick() {}
    virtual void PhysicsTick() {}
    virtual void LateTick() {}
    virtual void OnVolumeEntered(Collider& /*other*/) {}
    virtual void OnImpact(const Impact& /*impact*/) {}

    // A disabled script gets no Tick, PhysicsTick or LateTick and does not begin.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // True when the frame hooks run for this script: enabled, begun, its object active in the
    // hierarchy and not being destroyed.
    bool IsRunning() const;

    template <class T>
    T* GetScript() const {
        return GetComponent<T>();
    }

    // Starts a timed sequence owned by this script: its first step runs at once; it ends with
    // the script's object (and so with its scene).
    void StartSequence(TimedSequence sequence);
    void StopSequences();

    Clock& Time() const;

  private:
    friend class Scene;
    friend class SceneObject;
    void RunSequences(double now, std::uint64_t frame);

    bool enabled_ = true;
    bool created_ = false;
    bool begun_ = false;
    bool resuming_ = false;
    bool stop_requested_ = false;
    std::vector<TimedSequence> sequences_;
};

}  // namespace engine
