/*
 * Turns activation changes into paired Enter and Leave calls, with the world pointer telling
 * whether the part has already joined.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void RenderComponent::OnActiveChanged(bool active) {
    if (active && world_ == nullptr) {
        world_ = &GetScene().System<RenderWorld>();
        Enter(*world_);
    } else if (!active && world_ != nullptr) {
        // The member is cleared first, so World() is null while Leave runs.
        RenderWorld* world = world_;
        world_ = nullptr;
        Leave(*world);
    }
}

void RenderComponent::OnDetached() {
    OnActiveChanged(false);
}

}  // namespace engine
