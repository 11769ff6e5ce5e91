/*
 * Builds the championship table: a header with the stages' short names, then one row per driver
 * with a cell for each stage and a total. Header and rows take their columns from the same
 * function and go through the same styling, which keeps them aligned. The texts script receives
 * the title and the header's first cell, and the table script the background of each row. Driver
 * rows are created with empty cells.
 */
#include "content/menus/StandingsPage.h"

#include <string>
#include <vector>

#include "content/menus/MenuBackdrops.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/results/LogicaListadoClasificacionMundialRally.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoEscenaClasificacion.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using rally::LogicaListadoClasificacionMundialRally;
using VG = rally::VariablesGlobales;

constexpr float kTableWidth = 1840.0f;
// The header uses one such step too, so the rows need kNumeroPilotos + 1 of them inside the 860
// high panel.
constexpr float kRowHeight = 54.0f;
// The name takes the first share of a row, the total the last; the stages share the rest.
constexpr float kNameShare = 0.12f;
constexpr float kTotalShare = 0.085f;

// Returns where each cell starts, as a fraction of the row's width: 0 for the name, one start per
// stage from 0.12 on, and 0.915 for the total. That makes kNumeroEtapas + 2 entries.
std::vector<float> Columns() {
    std::vector<float> columns{0.0f};
    // With 24 stages this is 0.795 / 24, about 0.033, or some 60 units of an 1800 wide row.
    const float stage = (1.0f - kNameShare - kTotalShare) / static_cast<float>(VG::kNumeroEtapas);
    for (int s = 0; s < VG::kNumeroEtapas; ++s) {
        columns.push_back(kNameShare + stage * static_cast<float>(s));
    }
    columns.push_back(1.0f - kTotalShare);
    return columns;
}

// Small centred numbers, so 24 stages fit beside the name.
void StyleCells(const ListRow& row, int font_size) {
    // Starts at 1 so that the name keeps its own alignment; it gets just the font size, after the
    // loop.
    for (size_t c = 1; c < row.cells.size(); ++c) {
        row.cells[c]->SetFontSize(font_size);
        row.cells[c]->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    row.cells[0]->SetFontSize(font_size);
    // The last cell is the total. Like the access to the first cell, this needs a row that has
    // cells.
    row.cells.back()->SetStyle(engine::FontStyle::Bold);
}

// Builds the column headings to match Columns(): one blank for the name, one per stage, one for
// the total. The short names must therefore be as many as kNumeroEtapas, or the headings and
// columns would no longer pair up.
void AddHeader(MenuKit& kit, engine::SceneObject& panel, rally::TextoEscenaClasificacion& texts) {
    // The inner braces create one empty heading, for the name column. With a single pair the list
    // would start empty and each heading would slide one column to the left.
    std::vector<std::string> headings{{}};
    for (std::string_view stage : VG::array_nombres_cortos_etapas) {
        headings.emplace_back(stage);
    }
    headings.push_back(rally::TextoJuego::puntuacion);
    ListRow header =
        kit.Row("Cabecera", panel, {kTop, {0.0f, -110.0f}, {kTableWidth - 40.0f, kRowHeight}},
                Columns(), headings, 1);
    // Smaller than the 26 used for the rows, because stage codes have to fit cells about 60 units
    // wide.
    StyleCells(header, 19);
    for (engine::Text* cell : header.cells) {
        cell->SetColor(kit.Style().text_dim);
        cell->SetWrap(false);
    }
    // The blank first cell is handed over for the texts script to use.
    texts.texto_nombre_tabla = header.cells[0];
}

}  // namespace

void BuildStandingsPage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    kit.AddTopBar(canvas);
    auto& texts =
        scene.CreateObject("TextoEscenaClasificacion").AddScript<rally::TextoEscenaClasificacion>();
    engine::Text* title = nullptr;
    engine::SceneObject& panel =
        kit.Panel("PanelClasificacion", canvas, {kCenter, {0.0f, -60.0f}, {kTableWidth, 860.0f}},
                  " ", &title);
    texts.texto_titulo_tabla = title;
    AddHeader(kit, panel, texts);
    auto& table = scene.CreateObject("LogicaListadoClasificacionMundialRally")
                      .AddScript<LogicaListadoClasificacionMundialRally>();
    table.color_casilla_player = kit.Style().row_highlight;
    for (int r = 0; r < VG::kNumeroPilotos; ++r) {
        // Counts from 1 because the header occupies the first step: driver row 0 lies at -110 - 54
        // = -164.
        const float y = -110.0f - kRowHeight * static_cast<float>(r + 1);
        // The empty list means cells without text, not a row without cells: StyleCells below reads
        // the first and the last cell.
        ListRow row =
            kit.Row("Fila" + std::to_string(r), panel,
                    {kTop, {0.0f, y}, {kTableWidth - 40.0f, kRowHeight}}, Columns(), {}, r);
        StyleCells(row, 26);
        // Appended from the top down, so the index is the row's position in the table.
        table.array_filas.push_back(&row.background);
    }
}

}  // namespace content
