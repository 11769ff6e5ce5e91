#pragma once

#include "engine/core/Component.h"

namespace engine {

class RenderWorld;

// Base of the engine parts that the renderer draws (meshes, cameras, lights, effects, terrain):
// each joins its scene's RenderWorld while its object is active and leaves it otherwise.
class RenderComponent : public Component {
  public:
    // The world this part is in, null while its object is inactive.
    RenderWorld* World() const { return world_; }

  protected:
    void OnActiveChanged(bool active) override;
    void OnDetached() override;

    virtual void Enter(RenderWorld& world) = 0;
    virtual void Leave(RenderWorld& world) = 0;

  private:
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
