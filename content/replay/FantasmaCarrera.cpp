/*
 * Adds recording to a race scene and, for stages, a ghost car and split times. Everything hangs on
 * the object that carries the race logic: the recorder goes there first, and the ghost and the
 * splits are added beside it and point back to it. Without that logic nothing is added at all,
 * while a missing pause menu or HUD only costs its own row or panel. The scripts are created
 * before their interface, which writes pointers into them.
 */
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

constexpr Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kFondoPanel{0.05f, 0.05f, 0.1f, 0.75f};

// The split panel's type: the split itself big, the two differences under it smaller, in white.
MenuStyle EstiloParciales() {
    MenuStyle estilo = MenuStyle::Default();
    estilo.text = kBlanco;
    estilo.heading_size = 48;
    estilo.body_size = 36;
    return estilo;
}

engine::Text& Linea(MenuKit& kit, const std::string& name, SceneObject& panel, float y, float alto,
                    TextRole role) {
    return kit.Label(name, panel, {kCenter, {0.0f, y}, {600.0f, alto}}, {},
                     {role, engine::TextAnchor::MiddleCenter, false, false, false});
}

// Shown or hidden: the fifth row of the pause menu, on its kit.
void FilaFantasma(engine::Scene& scene, rally::CocheFantasma& fantasma) {
    SceneObject* panel = PanelMenuPausa(scene);
    if (panel == nullptr) {
        return;
    }
    using T = rally::TextoInterfaz;
    MenuKit kit(scene);
    // The order matters: the callback treats index 0 as visible, and the marks come back in the
    // same order.
    const std::array<OpcionMenuPausa, 2> opciones{
        {{{MenuIcon::Person}, T::kFantasmaVisible}, {{MenuIcon::Off}, T::kFantasmaOculto}}};
    std::array<engine::Image*, 2> marcas{};
    // The row index counts from zero, so 4 is the fifth row. The call fills marcas, which the loop
    // below then dereferences, and the callback keeps a reference to the ghost script, so the
    // script has to live as long as the menu.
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
    MenuKit kit(scene, EstiloParciales());
    // The three lines stack without gaps inside the height of 190: 15 to 85 for the split, -35 to
    // 15 for the ghost and -85 to -35 for the winner, measured from the middle.
    SceneObject& panel =
        kit.Picture("PanelParciales", *hud, {kTop, {0.0f, -560.0f}, {620.0f, 190.0f}}, kFondoPanel)
            .Object();
    parciales.panel = &panel;
    parciales.texto_tiempo =
        &Linea(kit, "PanelParciales_Tiempo", panel, 50.0f, 70.0f, TextRole::Heading);
    parciales.texto_fantasma =
        &Linea(kit, "PanelParciales_Fantasma", panel, -10.0f, 50.0f, TextRole::Body);
    parciales.texto_ganador =
        &Linea(kit, "PanelParciales_Ganador", panel, -60.0f, 50.0f, TextRole::Body);
}

// Puts the recorder on the race logic's own object and links the two, or returns null if either
// the object or its GameLogic is absent. Each call adds another recorder, so call it once per
// scene.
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

// A circuit gets the recorder alone, and a null result needs no handling because nothing is
// attached to it.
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
        // The layout's own splits count only if there are exactly two. Otherwise the points divide
        // the run into thirds: a start at 100 and a finish at 1000 give 400 and 700.
        parciales.puntos[i] = layout.splits.size() == 2
                                  ? layout.splits[static_cast<std::size_t>(i)]
                                  : start + (finish - start) * static_cast<float>(i + 1) / 3.0f;
    }
    // Positions and distances are copied as parallel lists, entry i of both from the same sample,
    // so the road need not outlive this call.
    for (const RoadSpline::Sample& s : road.Samples()) {
        parciales.linea_central.push_back(s.position);
        parciales.distancias.push_back(s.distance);
    }
    PanelParciales(scene, parciales);
}

}  // namespace content
