#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_LISTADO_CLASIFICACION": the season table of the selected category.
void BuildStandingsPage(engine::Scene& scene);

}  // namespace content
