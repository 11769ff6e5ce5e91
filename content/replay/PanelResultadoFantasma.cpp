#include "content/replay/PanelResultadoFantasma.h"

#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/replay/ResultadoFantasma.h"
#include "game/texts/TextoJuego.h"

namespace content {

void PanelResultadoFantasma::Anadir(MenuKit& kit, engine::SceneObject& panel) {
    auto& script = panel.GetScene()
                       .CreateObject("ResultadoFantasma", &panel)
                       .AddScript<rally::ResultadoFantasma>();
    script.texto_parciales =
        &kit.Label("TextoParciales", panel, {kBottomLeft, {300.0f, 55.0f}, {560.0f, 70.0f}}, {},
                   {TextRole::Small, engine::TextAnchor::MiddleLeft});
    rally::ResultadoFantasma* destino = &script;
    MenuButton boton = kit.Button(
        "BotonExportarFantasma", panel, {kBottomRight, {-150.0f, 55.0f}, {260.0f, 80.0f}},
        rally::TextoJuego::boton_exportar_fantasma, [destino] { destino->Exportar(); },
        ButtonKind::Quiet);
    script.boton_exportar = &boton.Object();
    script.texto_boton_exportar = &boton.label;
}

}  // namespace content
