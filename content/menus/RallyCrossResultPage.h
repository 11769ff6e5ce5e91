#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS": the outcome of a rally-cross race and its stars.
void BuildRallyCrossResultPage(engine::Scene& scene);

}  // namespace content
