#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_RESULTADO_ETAPA_RALLY": the outcome of a championship stage and its classification.
void BuildStageResultPage(engine::Scene& scene);

}  // namespace content
