#include "content/scenes/RaceSceneWiring.h"

namespace content {

bool WireRaceScene(engine::Scene& /*scene*/, RaceSceneKind /*kind*/) {
    return false;
}

}  // namespace content
