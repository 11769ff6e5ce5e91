#include "content/replay/FantasmaCarrera.h"

#include <array>
#include <string>

#include "content/scenes/MenuPausaCarrera.h"
#include "content/track/RoadSpline.h"
#include "content/track/TrackLayout.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/replay/CocheFantasma.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/TiemposParciales.h"
#include "game/texts/TextoInterfaz.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFondoPanel{0.05f, 0.05f, 0.1f, 0.75f};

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

// Shown or hidden: the fifth row of the pause menu, on its kit.
void FilaFantasma(engine::Scene& scene, rally::CocheFantasma& fantasma) {
    SceneObject* panel = PanelMenuPausa(scene);
    if (panel == nullptr) {
        return;
    }
    using T = rally::TextoInterfaz;
    MenuKit kit(scene);
    const std::array<OpcionMenuPausa, 2> opciones{
        {{{MenuIcon::Person}, T::kFantasmaVisible}, {{MenuIcon::Off}, T::kFantasmaOculto}}};
    std::array<engine::Image*, 2> marcas{};
    AnadirFilaMenuPausa(kit, *panel, "BotonFantasma", 4, rally::TextoJuego::fantasma, opciones,
                        marcas, [&fantasma](int n) { fantasma.SetVisible(n == 0); });
    for (std::size_t n = 0; n < marcas.size(); ++n) {
        fantasma.marcas[n] = &marcas[n]->Object();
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
    SceneObject* logica = scene.Find(rally::nombres::kGameLogic);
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
    FilaFantasma(scene, fantasma);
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
