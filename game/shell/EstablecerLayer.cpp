/*
 * Runs once over the current children; deeper descendants are not visited.
 */
#include "game/shell/EstablecerLayer.h"

#include "engine/core/SceneObject.h"

namespace rally {

void EstablecerLayer::OnBegin() {
    for (engine::SceneObject* child : Object().Children()) {
        child->SetLayer(kLayer);
    }
}

}  // namespace rally
