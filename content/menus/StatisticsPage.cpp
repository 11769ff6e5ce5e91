/*
 * Lays out the statistics screen and hands its text labels to two scripts. BuildStatisticsPage
 * creates both scripts before any label, because AddHeader and AddLines store the labels'
 * addresses straight in the scripts' fields. The line labels are given no words here, so this code
 * settles only where each name and time stands.
 */
#include "content/menus/StatisticsPage.h"

#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/menus/EscenaLogrosYEstadisticas.h"
#include "game/results/EscenaResultadoPruebaRallyCross.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoEscenaLogros.h"

namespace content {
namespace {

using rally::EscenaLogrosYEstadisticas;

// Measured from the centre, the stage panel runs from -410 - 500 = -910 to 90 and the circuit
// panel from 510 - 400 = 110 to 910. That leaves a gap of 20 between them, so a change to one
// width or offset needs the other adjusted too.
constexpr Box kStages{kCenter, {-410.0f, -110.0f}, {1000.0f, 760.0f}};
constexpr Box kCircuits{kCenter, {510.0f, -110.0f}, {800.0f, 760.0f}};
constexpr float kLineHeight = 50.0f;

// N lines of label and time, in `columns` columns filled top to bottom.
template <size_t N>
void AddLines(MenuKit& kit, engine::SceneObject& panel, const Box& box, const std::string& name,
              int columns, std::array<engine::Text*, N>& labels,
              std::array<engine::Text*, N>& times) {
    // Rounds up so that no line is left without a row: 7 lines in 2 columns give (7 + 2 - 1) / 2 =
    // 4 rows, 4 lines in the first column and 3 in the second.
    const int rows = (static_cast<int>(N) + columns - 1) / columns;
    const float column_width = (box.size.x - 40.0f) / static_cast<float>(columns);
    for (int i = 0; i < static_cast<int>(N); ++i) {
        // The whole-number division i / rows picks the column and the added half moves x to its
        // middle. In the 1000 wide stage panel a column is 480 wide, so the two middles lie at
        // -240 and 240.
        const float x =
            -box.size.x / 2.0f + 20.0f + column_width * (static_cast<float>(i / rows) + 0.5f);
        // The rows start again at the top in each column. The thirteenth lies at -710; a
        // fourteenth would lie at -760, on the panel's bottom edge.
        const float y = -110.0f - kLineHeight * static_cast<float>(i % rows);
        kit.Row(name + std::to_string(i), panel,
                {kTop, {x, y}, {column_width - 12.0f, kLineHeight}}, {0.0f}, {}, i % rows);
        // The name keeps to the left of the column and the time to the right, aligned to opposite
        // edges, so a long name grows towards the time.
        labels[i] =
            &kit.Label(name + "_Nombre" + std::to_string(i), panel,
                       {kTop, {x - column_width * 0.2f, y}, {column_width * 0.5f, kLineHeight}}, {},
                       {TextRole::Small, engine::TextAnchor::MiddleLeft, false, true});
        times[i] =
            &kit.Label(name + "_Tiempo" + std::to_string(i), panel,
                       {kTop, {x + column_width * 0.22f, y}, {column_width * 0.45f, kLineHeight}},
                       {}, {TextRole::Small, engine::TextAnchor::MiddleRight, true});
    }
}

void AddHeader(MenuKit& kit, engine::SceneObject& canvas, EscenaLogrosYEstadisticas& s,
               rally::TextoEscenaLogros& texts) {
    engine::SceneObject& strip =
        kit.Panel("PanelCampeonatos", canvas, {kTop, {0.0f, -200.0f}, {1800.0f, 120.0f}});
    engine::Text& badge = kit.Label("Categoria", strip, {kLeft, {110.0f, 0.0f}, {160.0f, 110.0f}},
                                    {}, {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    badge.SetFontSize(80);
    badge.SetColor(kit.Style().accent);
    // Slot 0 of the category texts is this badge; slot 1 is the stage panel's title, set in
    // BuildStatisticsPage.
    s.guitext_categoria[0] = &badge;
    kit.Icon("IconoTrofeo", strip, {kRight, {-260.0f, 0.0f}, {80.0f, 80.0f}}, MenuIcon::Trophy,
             kit.Style().accent);
    texts.texto_campeonatos_ganados =
        &kit.Label("TituloCampeonatosGanados", strip, {kCenter, {0.0f, 0.0f}, {1000.0f, 110.0f}},
                   {}, {TextRole::Heading});
    // Both scripts point at this one label, so a text set through either shows in the same place.
    s.texto_campeonatos_ganados = texts.texto_campeonatos_ganados;
    engine::Text& count =
        kit.Label("CampeonatosGanados", strip, {kRight, {-130.0f, 0.0f}, {150.0f, 110.0f}}, {},
                  {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    count.SetFontSize(80);
    s.texto_datos_campeonatos_ganados = &count;
}

}  // namespace

void BuildStatisticsPage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    kit.AddTopBar(canvas);
    auto& texts = scene.CreateObject("TextoEscenaLogros").AddScript<rally::TextoEscenaLogros>();
    auto& s =
        scene.CreateObject("EscenaLogrosYEstadisticas").AddScript<EscenaLogrosYEstadisticas>();
    AddHeader(kit, canvas, s, texts);
    engine::Text* stages_title = nullptr;
    engine::SceneObject& stages = kit.Panel("PanelEtapas", canvas, kStages, " ", &stages_title);
    s.guitext_categoria[1] = stages_title;
    AddLines(kit, stages, kStages, "LineaEtapa", 2, s.array_nombres_etapas_WC,
             s.array_tiempos_etapas_WC);
    // This title is fixed when the page is built, so no pointer to it is kept, unlike the stage
    // panel's.
    engine::SceneObject& circuits = kit.Panel("PanelRallyCross", canvas, kCircuits,
                                              rally::EscenaResultadoPruebaRallyCross::kTituloModo);
    AddLines(kit, circuits, kCircuits, "LineaRallyCross", 2, s.array_nombres_etapas_RC,
             s.array_tiempos_etapas_RC);
}

}  // namespace content
