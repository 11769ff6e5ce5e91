#pragma once

namespace engine {
class Scene;
}

namespace content {

// The replay screen ("ESCENA_REPETICION"): the last race's track, built from its record as the
// race built it but with no race on it, trackside cameras along its road, and the replay's
// controls on the menu kit.
void BuildReplayScene(engine::Scene& scene);

}  // namespace content
