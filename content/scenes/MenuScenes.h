#pragma once

namespace engine {
class SceneLoader;
}

namespace content {

// The intro and every front-end screen.
void RegisterMenuScenes(engine::SceneLoader& loader);

}  // namespace content
