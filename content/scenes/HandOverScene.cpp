#include "content/scenes/HandOverScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ads/EscenaIntermediaIntersticial.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

// What the player sees for the scene's 2 seconds when no advert covers it: a dark screen that
// says the result is on its way.
void AddLoadingScreen(engine::Scene& scene) {
    engine::SceneObject& canvas = scene.CreateObject("CanvasIntermedio");
    canvas.AddComponent<engine::Canvas>().SetMatchWidthOrHeight(0.5f);
    canvas.AddComponent<engine::UiRect>().Fill();
    canvas.AddComponent<engine::Image>().SetColor({0.03f, 0.04f, 0.07f, 1.0f});
    engine::SceneObject& label = scene.CreateObject("TextoCargando", &canvas);
    label.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 120.0f});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(56);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text.SetText(rally::TextoJuego::cargando);
}

}  // namespace

void RegisterHandOverScene(engine::SceneLoader& loader) {
    loader.Register(rally::EscenaIntermediaIntersticial::kEscena, [](engine::Scene& scene) {
        AddLoadingScreen(scene);
        scene.CreateObject("EscenaIntermediaIntersticial")
            .AddScript<rally::EscenaIntermediaIntersticial>();
    });
}

}  // namespace content
