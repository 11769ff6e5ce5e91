/*
 * Builds the result scene of a championship stage: the shared summary panel on the left and the
 * table of times on the right, with the ghost's result and the replay button at the table's foot.
 * The result script is created first and then given pointers to everything it has to fill or
 * switch. Two later steps look the times panel up by name, so it has to be built before them.
 */
#include "content/menus/StageResultPage.h"

#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/menus/ResultPanel.h"
#include "content/replay/BotonRepeticionResultado.h"
#include "content/replay/PanelResultadoFantasma.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ads/EsperaCierreAnuncio.h"
#include "game/results/EscenaResultadoEtapaMundialRally.h"
#include "game/results/ResultadosComunes.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using rally::EscenaResultadoEtapaMundialRally;

constexpr Box kSummary{kCenter, {-470.0f, -60.0f}, {860.0f, 860.0f}};
constexpr Box kTimes{kCenter, {470.0f, -60.0f}, {860.0f, 860.0f}};
// Short enough rows to leave the panel's foot to the run: its splits, and its two buttons.
constexpr float kRowHeight = 52.0f;
// Keeps 20 clear of the panel's right edge and spans 12 to 88 above its foot.
constexpr Box kReplay{kBottomRight, {-220.0f, 50.0f}, {400.0f, 76.0f}};

void AddTimesList(MenuKit& kit, engine::SceneObject& canvas, EscenaResultadoEtapaMundialRally& s) {
    engine::Text* heading = nullptr;
    engine::SceneObject& panel = kit.Panel("PanelTiempos", canvas, kTimes, " ", &heading);
    s.texto_titulo_tiempos = heading;
    s.color_fila_player = kit.Style().row_highlight;
    // One row per driver, so the script's three arrays need room for kNumeroPilotos entries. Row 0
    // is centred at -120 and row 3 at -276.
    for (int r = 0; r < rally::VariablesGlobales::kNumeroPilotos; ++r) {
        const float y = -120.0f - kRowHeight * static_cast<float>(r);
        // The place belongs to the row and not to a driver, so it can be written now. The name and
        // time cells start empty and are handed to the script, as is the background, which lets it
        // recolour a row.
        ListRow row =
            kit.Row("FilaTiempo" + std::to_string(r), panel,
                    {kTop, {0.0f, y}, {kTimes.size.x - 40.0f, kRowHeight}}, {0.0f, 0.13f, 0.66f},
                    {rally::ResultadosComunes::Puesto(r), {}, {}}, r);
        s.array_textos_nombres[r] = row.cells[1];
        s.array_textos_tiempos[r] = row.cells[2];
        s.array_fondos_filas[r] = &row.background;
    }
}

// Puts the button on the summary panel, from 12 to 112 above its foot. The last credits line ends
// about 129 above the foot, so a taller button or another line would make them collide.
void AddSummaryButton(MenuKit& kit, ResultPanel& panel, EscenaResultadoEtapaMundialRally& s) {
    MenuButton button = kit.Button(
        "BotonResumenCampeonato", panel.panel, {kBottom, {0.0f, 62.0f}, {620.0f, 100.0f}},
        rally::TextoJuego::titulo_campeonato_finalizado, [&s] { s.BotonResumenCampeonato(); },
        ButtonKind::Primary);
    kit.Icon("BotonResumenCampeonato_Icono", button.Object(),
             {kLeft, {50.0f, 0.0f}, {56.0f, 56.0f}}, MenuIcon::Trophy, kit.Style().text);
    // Makes room for the trophy. The icon covers 22 to 78 from the button's left edge; the label,
    // 524 wide and moved 36 to the right, starts at 84 and ends 12 short of the right edge.
    engine::UiRect* label = button.label.GetComponent<engine::UiRect>();
    label->SetAnchoredPosition({36.0f, 0.0f});
    label->SetSizeDelta({620.0f - 24.0f - 72.0f, 100.0f - 24.0f});
    s.boton_resumen_campeonato = &button.Object();
}

}  // namespace

void BuildStageResultPage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    TopBar bar = kit.AddTopBar(canvas);
    // First, so the screen is held before any of its effects begins.
    scene.CreateObject("EsperaCierreAnuncio").AddScript<rally::EsperaCierreAnuncio>();
    auto& s = scene.CreateObject("EscenaResultadoEtapaMundialRally")
                  .AddScript<EscenaResultadoEtapaMundialRally>();
    ResultPanel panel = AddResultPanel(kit, canvas, kSummary);
    // These are addresses of texts owned by the scene, reached through the struct's references, so
    // they outlive the local struct.
    s.texto_titulo_resumen = &panel.heading;
    s.valor_posicion_grande = &panel.place_large;
    s.texto_etapa_mundial = &panel.track.label;
    s.valor_etapa_mundial = &panel.track.value;
    s.texto_tiempo_etapa_mundial = &panel.time.label;
    s.valor_tiempo_etapa_mundial = &panel.time.value;
    s.texto_posicion = &panel.place.label;
    s.valor_posicion = &panel.place.value;
    s.texto_experiencia_conseguida_posicion = &panel.position_credits.label;
    s.valor_experiencia_conseguida_posicion = &panel.position_credits.value;
    s.texto_experiencia_conseguida_drift = &panel.drift_credits.label;
    s.valor_experiencia_conseguida_drift = &panel.drift_credits.value;
    s.texto_experiencia_total_conseguida = &panel.total_credits.label;
    s.valor_experiencia_total_conseguida = &panel.total_credits.value;
    s.script_efecto_numeros_progresivos = &panel.counting;
    s.script_dinero_barra_superior = &bar.money;
    s.boton_atras = &bar.back.Object();
    AddSummaryButton(kit, panel, s);
    AddTimesList(kit, canvas, s);
    // Find is dereferenced without a check here and on the next line, so AddTimesList must already
    // have created a panel with exactly this name.
    PanelResultadoFantasma::Anadir(kit, *scene.Find("PanelTiempos"));
    AnadirBotonRepeticion(kit, *scene.Find("PanelTiempos"), kReplay);
}

}  // namespace content
