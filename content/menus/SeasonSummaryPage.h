#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_CAMPEONATO_FINALIZADO": the end of a season, won or lost, with the player's points.
void BuildSeasonSummaryPage(engine::Scene& scene);

}  // namespace content
