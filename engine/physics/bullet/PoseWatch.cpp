/*
 * Records the local transforms from an object up to its root and later compares them exactly, link
 * by link.
 */
#include "engine/physics/bullet/PoseWatch.h"

#include "engine/core/SceneObject.h"

namespace engine {

void PoseWatch::Remember(const SceneObject& object) {
    chain_.clear();
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        chain_.push_back({at, at->LocalPosition(), at->LocalRotation(), at->LocalScale()});
    }
}

bool PoseWatch::Changed(const SceneObject& object) const {
    const SceneObject* at = &object;
    for (const Link& link : chain_) {
        // Identity is tested first: in a shortened chain at is null and must not be dereferenced.
        if (at != link.object || at->LocalPosition() != link.position ||
            at->LocalRotation() != link.rotation || at->LocalScale() != link.scale) {
            return true;
        }
        at = at->Parent();
    }
    return at != nullptr;
}

}  // namespace engine
