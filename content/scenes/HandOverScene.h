#pragma once

namespace engine {
class SceneLoader;
}

namespace content {

// The scene between a race and its result.
void RegisterHandOverScene(engine::SceneLoader& loader);

}  // namespace content
