#include "content/scenes/HandOverScene.h"

#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/names/Nombres.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

// What the player sees for the scene's 2 seconds when no advert covers it: a dark screen that
// says the result is on its way.
void AddLoadingScreen(engine::Scene& scene) {
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen("CanvasIntermedio");
    kit.Layer("Fondo", canvas).AddComponent<engine::Image>().SetColor(kit.Style().top_bar);
    kit.Label("TextoCargando", canvas, {kCenter, {0.0f, 0.0f}, {1200.0f, 120.0f}},
              rally::TextoJuego::cargando, {TextRole::Heading});
}

}  // namespace

void RegisterHandOverScene(engine::SceneLoader& loader) {
    loader.Register(rally::nombres::kEscenaIntersticial, [](engine::Scene& scene) {
        AddLoadingScreen(scene);
        scene.CreateObject("EscenaIntermediaIntersticial")
            .AddScript<rally::EscenaIntermediaIntersticial>();
    });
}

}  // namespace content
