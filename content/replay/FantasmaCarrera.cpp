#include "content/replay/FantasmaCarrera.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/race/GameLogic.h"
#include "game/replay/CocheFantasma.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFondoBoton{0.2f, 0.3f, 0.6f, 1.0f};
constexpr Color kVerde{0.2f, 0.9f, 0.2f, 1.0f};
// The pause menu's row sits above the control rows, under the panel's top edge.
constexpr float kFilaMenu = 370.0f;

SceneObject& Rect(engine::Scene& scene, const std::string& name, SceneObject& parent, Vec2 position,
                  Vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().Place(kCentro, position, size);
    return object;
}

void Texto(engine::Scene& scene, const std::string& name, SceneObject& parent, Vec2 position,
           Vec2 size, const std::string& value) {
    auto& text = Rect(scene, name, parent, position, size).AddComponent<engine::Text>();
    text.SetFontSize(40);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kBlanco);
    text.SetWrap(false);
    text.SetText(value);
}

engine::Image& Imagen(engine::Scene& scene, const std::string& name, SceneObject& parent,
                      Vec2 position, Vec2 size, const Color& color) {
    auto& image = Rect(scene, name, parent, position, size).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// Shown or hidden: signs that read the same in every language.
void FilaMenuPausa(engine::Scene& scene, rally::CocheFantasma& fantasma) {
    SceneObject* panel = scene.FindIncludingInactive("MenuPausa");
    if (panel == nullptr) {
        return;
    }
    Texto(scene, "BotonFantasma_Titulo", *panel, {-560.0f, kFilaMenu}, {360.0f, 80.0f},
          rally::TextoJuego::fantasma);
    const char* signos[] = {"\u2713", "\u2014"};
    for (int n = 0; n < 2; ++n) {
        const std::string nombre = "BotonFantasma_" + std::to_string(n);
        const float x = -240.0f + 300.0f * static_cast<float>(n);
        engine::Image& cara =
            Imagen(scene, nombre, *panel, {x, kFilaMenu}, {260.0f, 90.0f}, kFondoBoton);
        cara.Object().AddComponent<engine::Button>().AddOnClick(
            [&fantasma, n] { fantasma.SetVisible(n == 0); });
        Texto(scene, nombre + "_Texto", cara.Object(), {0.0f, 0.0f}, {260.0f, 90.0f}, signos[n]);
        fantasma.marcas[static_cast<std::size_t>(n)] =
            &Imagen(scene, nombre + "_Marca", cara.Object(), {110.0f, 25.0f}, {36.0f, 36.0f},
                    kVerde)
                 .Object();
    }
}

}  // namespace

void FantasmaCarrera::Anadir(engine::Scene& scene, bool etapa) {
    SceneObject* logica = scene.Find(rally::GameLogic::kNombreObjeto);
    auto* game_logic = logica != nullptr ? logica->GetComponent<rally::GameLogic>() : nullptr;
    if (game_logic == nullptr) {
        return;
    }
    auto& grabador = logica->AddScript<rally::GrabadorCarrera>();
    grabador.script_game_logic = game_logic;
    if (!etapa) {
        return;
    }
    auto& fantasma = logica->AddScript<rally::CocheFantasma>();
    fantasma.grabador = &grabador;
    FilaMenuPausa(scene, fantasma);
}

}  // namespace content
