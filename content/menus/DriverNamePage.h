#pragma once

namespace engine {
class Scene;
}

namespace content {

// "ESCENA_INTRODUCIR_NOMBRE_SESION": the driver name the standings show for the player.
void BuildDriverNamePage(engine::Scene& scene);

}  // namespace content
