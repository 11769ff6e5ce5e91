/*
 * Adds to the given panel a child object whose script receives a centred label, created empty, and
 * an export button with its caption. Pressing the button calls Exportar on that same script.
 */
#include "content/replay/PanelResultadoFantasma.h"

#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/replay/ResultadoFantasma.h"
#include "game/texts/TextoJuego.h"

namespace content {

void PanelResultadoFantasma::Anadir(MenuKit& kit, engine::SceneObject& panel) {
    auto& script = panel.GetScene()
                       .CreateObject("ResultadoFantasma", &panel)
                       .AddScript<rally::ResultadoFantasma>();
    script.texto_parciales =
        &kit.Label("TextoParciales", panel, {kBottom, {0.0f, 122.0f}, {820.0f, 48.0f}}, {},
                   {TextRole::Small, engine::TextAnchor::MiddleCenter});
    // The click handler runs after this function has returned, so it keeps its own pointer to the
    // script. Script and button both sit under the panel.
    rally::ResultadoFantasma* destino = &script;
    MenuButton boton = kit.Button(
        "BotonExportarFantasma", panel, {kBottomLeft, {220.0f, 50.0f}, {400.0f, 76.0f}},
        rally::TextoJuego::boton_exportar_fantasma, [destino] { destino->Exportar(); },
        ButtonKind::Quiet);
    boton.label.SetFontSize(kit.FontSize(TextRole::Body));
    script.boton_exportar = &boton.Object();
    script.texto_boton_exportar = &boton.label;
}

}  // namespace content
