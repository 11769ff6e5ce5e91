#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_LOGROS_Y_ESTADISTICAS": championships won and best times of the selected category.
void BuildStatisticsPage(engine::Scene& scene);

}  // namespace content
