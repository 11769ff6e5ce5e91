/*
 * Builds the end-of-season screen: the outcome with trophy, message and final place on the left,
 * and the points of each stage in a grid on the right. Two scripts are created first and passed to
 * both helpers, because the widgets are divided between them: one receives the titles, the other
 * the trophy, the place and the stage texts. The two outcome messages go to both scripts. The
 * builder sets positions and styles and leaves these texts without content.
 */
#include "content/menus/SeasonSummaryPage.h"

#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/results/LogicaResumenCampeonato.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoEscenaCampeonatoFinalizado.h"

namespace content {
namespace {

using rally::LogicaResumenCampeonato;
using VG = rally::VariablesGlobales;

// Spans -900 to -120, and the points box starts at -100, so 20 units separate the two panels.
constexpr Box kOutcome{kCenter, {-510.0f, -60.0f}, {780.0f, 860.0f}};
constexpr Box kPoints{kCenter, {410.0f, -60.0f}, {1020.0f, 860.0f}};
constexpr int kColumns = 4;
constexpr float kLineHeight = 100.0f;

// Fills the left panel and wires it to both scripts. The trophy and both messages are created
// whatever the outcome was, since the result is not looked at here.
void AddOutcome(MenuKit& kit, engine::SceneObject& canvas, LogicaResumenCampeonato& s,
                rally::TextoEscenaCampeonatoFinalizado& texts) {
    engine::Text* title = nullptr;
    engine::SceneObject& panel = kit.Panel("PanelCampeonato", canvas, kOutcome, " ", &title);
    texts.texto_titulo_campeonato_finalizado = title;
    engine::Image& trophy = kit.Icon("Trofeo", panel, {kTop, {0.0f, -290.0f}, {300.0f, 300.0f}},
                                     MenuIcon::Trophy, kit.Style().accent);
    s.trofeo = &trophy.Object();
    // Shared by the won and the lost message, so they would be printed over each other if both
    // were shown.
    const Box message{kTop, {0.0f, -560.0f}, {720.0f, 220.0f}};
    s.texto_campeonato_ganado = &kit.Label("MensajeGanado", panel, message, {}, {TextRole::Body});
    s.texto_campeonato_perdido = &kit.Label("MensajePerdido", panel, message, {}, {TextRole::Body});
    // Copies the pointers set just above, so these lines must stay after the labels are created.
    // Both scripts then refer to the same two texts.
    texts.texto_info_campeonato_ganado = s.texto_campeonato_ganado;
    texts.texto_info_campeonato_perdido = s.texto_campeonato_perdido;
    engine::Text& place =
        kit.Label("PosicionFinal", panel, {kBottom, {0.0f, 100.0f}, {720.0f, 170.0f}}, {},
                  {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    place.SetFontSize(140);
    s.guitext_posicion_final_campeonato = &place;
}

void AddPoints(MenuKit& kit, engine::SceneObject& canvas, LogicaResumenCampeonato& s,
               rally::TextoEscenaCampeonatoFinalizado& texts) {
    engine::Text* title = nullptr;
    engine::SceneObject& panel = kit.Panel("PanelPuntos", canvas, kPoints, " ", &title);
    texts.texto_titulo_puntuaciones = title;
    // Takes 40 units off each side of the panel: (1020 - 80) / 4 = 235 per column.
    const float column_width = (kPoints.size.x - 80.0f) / kColumns;
    // The stage count has to be a multiple of kColumns: 24 gives 6 rows, but 26 would also give 6
    // and push the last two stages into a fifth column outside the panel.
    const int rows = VG::kNumeroEtapas / kColumns;
    for (int i = 0; i < VG::kNumeroEtapas; ++i) {
        // Stages run down a column before moving on to the next. Stage 7 is column 1, row 1, at x
        // = -510 + 40 + 235 * 1.5 = -117.5 and y = -150 - 100 = -250.
        const int column = i / rows;
        const int row = i % rows;
        const float x =
            -kPoints.size.x / 2.0f + 40.0f + column_width * (static_cast<float>(column) + 0.5f);
        const float y = -150.0f - kLineHeight * static_cast<float>(row);
        // Drawn first, under the texts, and slightly smaller than its cell, which leaves 16 units
        // between columns and 12 between rows.
        kit.Picture("FondoEtapa" + std::to_string(i), panel,
                    {kTop, {x, y}, {column_width - 16.0f, kLineHeight - 12.0f}}, kit.Style().row);
        // Names and points are appended once per pass, so the same index in both arrays is the
        // same stage.
        s.array_guitext_nombres_etapas.push_back(
            &kit.Label("NombreEtapa" + std::to_string(i), panel,
                       {kTop, {x - column_width * 0.18f, y}, {column_width * 0.55f, kLineHeight}},
                       {}, {TextRole::Body, engine::TextAnchor::MiddleLeft, false, true}));
        s.array_guitext_puntos_etapas.push_back(
            &kit.Label("PuntosEtapa" + std::to_string(i), panel,
                       {kTop, {x + column_width * 0.25f, y}, {column_width * 0.35f, kLineHeight}},
                       {}, {TextRole::Heading, engine::TextAnchor::MiddleRight, true}));
    }
}

}  // namespace

void BuildSeasonSummaryPage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    kit.AddTopBar(canvas);
    // Both scripts must exist before the helpers run, as each helper writes to the fields of both.
    auto& texts = scene.CreateObject("TextoEscenaCampeonatoFinalizado")
                      .AddScript<rally::TextoEscenaCampeonatoFinalizado>();
    auto& s = scene.CreateObject("LogicaResumenCampeonato").AddScript<LogicaResumenCampeonato>();
    AddOutcome(kit, canvas, s, texts);
    AddPoints(kit, canvas, s, texts);
}

}  // namespace content
