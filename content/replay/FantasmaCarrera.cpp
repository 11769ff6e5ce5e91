#include "content/replay/FantasmaCarrera.h"

#include <string>

#include "content/track/RoadSpline.h"
#include "content/track/TrackLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/race/GameLogic.h"
#include "game/replay/CocheFantasma.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/TiemposParciales.h"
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
constexpr Color kFondoPanel{0.05f, 0.05f, 0.1f, 0.75f};
// The pause menu's row sits above the control rows, under the panel's top edge.
constexpr float kFilaMenu = 370.0f;

SceneObject& Rect(engine::Scene& scene, const std::string& name, SceneObject& parent, Vec2 position,
                  Vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().Place(kCentro, position, size);
    return object;
}

engine::Text& Texto(engine::Scene& scene, const std::string& name, SceneObject& parent,
                    Vec2 position, Vec2 size, int font_size, const std::string& value = {}) {
    auto& text = Rect(scene, name, parent, position, size).AddComponent<engine::Text>();
    text.SetFontSize(font_size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kBlanco);
    text.SetWrap(false);
    text.SetText(value);
    return text;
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
    Texto(scene, "BotonFantasma_Titulo", *panel, {-560.0f, kFilaMenu}, {360.0f, 80.0f}, 40,
          rally::TextoJuego::fantasma);
    const char* signos[] = {"\u2713", "\u2014"};
    for (int n = 0; n < 2; ++n) {
        const std::string nombre = "BotonFantasma_" + std::to_string(n);
        const float x = -240.0f + 300.0f * static_cast<float>(n);
        engine::Image& cara =
            Imagen(scene, nombre, *panel, {x, kFilaMenu}, {260.0f, 90.0f}, kFondoBoton);
        cara.Object().AddComponent<engine::Button>().AddOnClick(
            [&fantasma, n] { fantasma.SetVisible(n == 0); });
        Texto(scene, nombre + "_Texto", cara.Object(), {0.0f, 0.0f}, {260.0f, 90.0f}, 40,
              signos[n]);
        fantasma.marcas[static_cast<std::size_t>(n)] =
            &Imagen(scene, nombre + "_Marca", cara.Object(), {110.0f, 25.0f}, {36.0f, 36.0f},
                    kVerde)
                 .Object();
    }
}

// Under the minimap, in the middle: the split, then the ghost's and the winner's differences.
void PanelParciales(engine::Scene& scene, rally::TiemposParciales& parciales) {
    SceneObject* hud = scene.Find("GrupoHUD");
    if (hud == nullptr) {
        return;
    }
    SceneObject& panel = scene.CreateObject("PanelParciales", hud);
    panel.AddComponent<engine::UiRect>().Place({0.5f, 1.0f}, {0.0f, -560.0f}, {620.0f, 190.0f});
    panel.AddComponent<engine::Image>().SetColor(kFondoPanel);
    parciales.panel = &panel;
    parciales.texto_tiempo =
        &Texto(scene, "PanelParciales_Tiempo", panel, {0.0f, 50.0f}, {600.0f, 70.0f}, 48);
    parciales.texto_fantasma =
        &Texto(scene, "PanelParciales_Fantasma", panel, {0.0f, -10.0f}, {600.0f, 50.0f}, 36);
    parciales.texto_ganador =
        &Texto(scene, "PanelParciales_Ganador", panel, {0.0f, -60.0f}, {600.0f, 50.0f}, 36);
}

rally::GrabadorCarrera* Grabador(engine::Scene& scene) {
    SceneObject* logica = scene.Find(rally::GameLogic::kNombreObjeto);
    auto* game_logic = logica != nullptr ? logica->GetComponent<rally::GameLogic>() : nullptr;
    if (game_logic == nullptr) {
        return nullptr;
    }
    auto& grabador = logica->AddScript<rally::GrabadorCarrera>();
    grabador.script_game_logic = game_logic;
    return &grabador;
}

}  // namespace

void FantasmaCarrera::AnadirCircuito(engine::Scene& scene) {
    Grabador(scene);
}

void FantasmaCarrera::AnadirEtapa(engine::Scene& scene, const TrackLayout& layout,
                                  const RoadSpline& road, float start, float finish) {
    rally::GrabadorCarrera* grabador = Grabador(scene);
    if (grabador == nullptr) {
        return;
    }
    auto& fantasma = grabador->Object().AddScript<rally::CocheFantasma>();
    fantasma.grabador = grabador;
    FilaMenuPausa(scene, fantasma);
    auto& parciales = grabador->Object().AddScript<rally::TiemposParciales>();
    parciales.grabador = grabador;
    parciales.fantasma = &fantasma;
    parciales.salida = start;
    parciales.meta = finish;
    for (int i = 0; i < rally::TiemposParciales::kParciales; ++i) {
        parciales.puntos[i] = layout.splits.size() == 2
                                  ? layout.splits[static_cast<std::size_t>(i)]
                                  : start + (finish - start) * static_cast<float>(i + 1) / 3.0f;
    }
    for (const RoadSpline::Sample& s : road.Samples()) {
        parciales.linea_central.push_back(s.position);
        parciales.distancias.push_back(s.distance);
    }
    PanelParciales(scene, parciales);
}

}  // namespace content
