#include "content/scenes/HandOverScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "game/ads/EscenaIntermediaIntersticial.h"

namespace content {

void RegisterHandOverScene(engine::SceneLoader& loader) {
    loader.Register(rally::EscenaIntermediaIntersticial::kEscena, [](engine::Scene& scene) {
        scene.CreateObject("EscenaIntermediaIntersticial")
            .AddScript<rally::EscenaIntermediaIntersticial>();
    });
}

}  // namespace content
