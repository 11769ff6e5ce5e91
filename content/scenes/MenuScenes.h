#pragma once

namespace engine {
class SceneLoader;
}

namespace content {

// The intro and the main menu.
void RegisterMenuScenes(engine::SceneLoader& loader);

}  // namespace content
