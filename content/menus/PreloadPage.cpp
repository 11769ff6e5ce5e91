// "ESCENA_PRECARGA": the name of what is about to be driven across the top; below it the
// season's calendar (24 entries, a rally's two stages side by side, the current one glowing) or
// the rally-cross panel; the continue button at the bottom right, where the loading note takes
// its place once pressed.
#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/menus/MenuPages.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/EscenaPrecarga.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoEscenaPreviaPartida.h"
#include "game/texts/TextoJuego.h"
#include "game/ui_effects/IluminacionPeriodicaUI.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using rally::EscenaPrecarga;

// Must stay even, because a rally's two stages have neighbouring numbers and an odd count would
// split a pair across two rows.
constexpr int kColumns = 8;
constexpr Vec2 kEntrySize{210.0f, 180.0f};
// Centre to centre, so entries stand 18 units apart across and 20 down. Eight columns span 7 * 228
// + 210 = 1806 units and three rows 2 * 200 + 180 = 580, which fits the 1880 by 640 calendar
// panel.
constexpr Vec2 kEntryStep{228.0f, 200.0f};

// Builds the band and hands back two things: the band's object as the result, and its empty text
// through the title reference. Callers pass a field of the screen script as title, so the script
// is wired by the call itself.
SceneObject& TitleBand(MenuKit& kit, SceneObject& canvas, const std::string& name,
                       engine::Text*& title) {
    SceneObject& band = kit.Group(name, canvas, {kTop, {0.0f, -110.0f}, {1800.0f, 150.0f}});
    band.AddComponent<engine::Image>().SetColor(kit.Style().panel_header);
    kit.Picture(name + "_Filo", band, {kBottom, {0.0f, 3.0f}, {1800.0f, 6.0f}}, kit.Style().accent);
    kit.Icon(name + "_Icono", band, {kLeft, {80.0f, 0.0f}, {80.0f, 80.0f}}, MenuIcon::Flag,
             kit.Style().accent);
    title = &kit.Label(name + "_Texto", band, {kCenter, {0.0f, 0.0f}, {1500.0f, 140.0f}}, {},
                       {TextRole::Title});
    // Set after the label is made, so it replaces the size that came with the Title role.
    title->SetFontSize(72);
    return band;
}

// One calendar entry: its glow behind, the rally's code, the stage label and the points.
void Entry(MenuKit& kit, SceneObject& calendar, EscenaPrecarga& screen, int stage) {
    const int column = stage % kColumns;
    const int row = stage / kColumns;
    // Offsets from the calendar's centre. The columns are centred on 3.5 and the middle row is row
    // 1, which holds for three rows. Stage 13 is column 5, row 1, so x = 1.5 * 228 = 342 and y =
    // 200 - 200 = 0; stage 0 lands at -798, 200.
    const Vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kEntryStep.x,
                  kEntryStep.y - static_cast<float>(row) * kEntryStep.y};
    const std::string name = "Etapa_" + std::to_string(stage);
    SceneObject& entry = kit.Group(name, calendar, {kCenter, at, kEntrySize});
    entry.AddComponent<engine::Image>().SetColor(kit.Style().panel);
    // As large as the entry and added before the labels, so the texts are drawn over the glow.
    engine::Image& glow = kit.Picture(name + "_Brillo", entry, {kCenter, {0.0f, 0.0f}, kEntrySize},
                                      kit.Style().row_highlight);
    auto& effect = entry.AddScript<rally::IluminacionPeriodicaUI>();
    effect.icono = &glow;
    // Clear at rest, so only the entry whose glow is on lights up.
    glow.SetAlpha(0.0f);
    effect.velocidad = 3.0f;
    effect.rango = 0.9f;
    // Shown from the start, unlike the two texts below, which are made empty and handed to the
    // screen script. The short names are string views, so they need the explicit conversion to a
    // string.
    kit.Label(
        name + "_Codigo", entry, {kTop, {0.0f, -32.0f}, {200.0f, 50.0f}},
        std::string(
            rally::VariablesGlobales::array_nombres_cortos_etapas[static_cast<size_t>(stage)]),
        {TextRole::Body, engine::TextAnchor::MiddleCenter, true});
    // This array, the points and the effects each grow by one per call, so an entry's index in
    // them is its stage number. That holds only while Entry is called once per stage in rising
    // order.
    screen.array_guitext_etapas.push_back(
        &kit.Label(name + "_Nombre", entry, {kCenter, {0.0f, 0.0f}, {200.0f, 44.0f}}, {},
                   {TextRole::Small, engine::TextAnchor::MiddleCenter, false, true}));
    screen.array_guitext_puntos_etapas.push_back(
        &kit.Label(name + "_Puntos", entry, {kBottom, {0.0f, 36.0f}, {200.0f, 56.0f}}, {},
                   {TextRole::Heading, engine::TextAnchor::MiddleCenter, true}));
    screen.array_scripts_efectos_etapas.push_back(&effect);
}

}  // namespace

// Builds both variants of the screen, championship and rally-cross, one on top of the other, and
// gives the screen script the title band and panel of each, so that the script can tell them apart
// and switch between them.
void BuildPreload(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    kit.Sounds();
    SceneObject& canvas = kit.Screen();
    SceneObject& logic = scene.CreateObject("LogicaPrecarga");
    // Created before the widgets because the title bands, the entries and the button's callback
    // are all given this script or its fields while they are built.
    auto& screen = logic.AddScript<EscenaPrecarga>();
    auto& texts = logic.AddScript<rally::TextoEscenaPreviaPartida>();

    screen.panel_titulo_WC =
        &TitleBand(kit, canvas, "PanelTituloWC", screen.texto_nombre_circuito_mundial);
    SceneObject& calendar =
        kit.Panel("PanelWC", canvas, {kCenter, {0.0f, -40.0f}, {1880.0f, 640.0f}});
    screen.panel_WC = &calendar;
    // Rising order matters: Entry appends to the script's arrays and relies on the position
    // matching the stage.
    for (int stage = 0; stage < rally::VariablesGlobales::kNumeroEtapas; ++stage) {
        Entry(kit, calendar, screen, stage);
    }
    screen.panel_titulo_RC =
        &TitleBand(kit, canvas, "PanelTituloRC", screen.texto_nombre_circuito_rally_cross);
    // Centred on the same point as the calendar and smaller than it, so the two panels overlap
    // whenever both are shown.
    SceneObject& cross = kit.Panel("PanelRC", canvas, {kCenter, {0.0f, -40.0f}, {900.0f, 480.0f}});
    kit.Icon("IconoRallyCross", cross, {kCenter, {0.0f, 40.0f}, {220.0f, 220.0f}}, MenuIcon::Flag,
             kit.Style().accent);
    kit.Label("TextoRallyCross", cross, {kBottom, {0.0f, 80.0f}, {800.0f, 90.0f}}, "RALLY CROSS",
              {TextRole::Title});
    screen.panel_RC = &cross;

    // The callback outlives this function. Capturing by reference is fine here because screen is
    // itself a reference to the script in the scene, so the script has to live as long as the
    // button can be pressed.
    MenuButton next = kit.Button(
        "BotonContinuar", canvas, {kBottomRight, {-300.0f, 110.0f}, {460.0f, 120.0f}}, {},
        [&screen] { screen.BotonContinuar(); }, ButtonKind::Primary);
    screen.boton_continuar = &next.Object();
    texts.texto_boton_continuar = &next.label;
    // Has the same anchor, offset and size as the continue button, so that the note appears
    // exactly where the button was. Move or resize the two together.
    engine::Text& loading = kit.Label("TextoCargandoCircuito", canvas,
                                      {kBottomRight, {-300.0f, 110.0f}, {460.0f, 120.0f}},
                                      rally::TextoJuego::cargando, {TextRole::Heading});
    screen.gui_cargando_circuito = &loading.Object();
}

}  // namespace content
