#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_SELECCION_PRUEBA_RALLY_CROSS": the rally-cross events on three sliding pages.
void BuildRallyCrossSelectionPage(engine::Scene& scene);

}  // namespace content
