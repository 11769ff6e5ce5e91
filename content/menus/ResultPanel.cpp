/*
 * Lays out the summary panel shared by the result screens: a large place on a bar, three lines
 * about the race and three lines of credits. The texts are created empty and returned as
 * references, so each page can wire them to its own result script. The value texts of the credits
 * also go to a counting effect, which is why the lines are created before it.
 */
#include "content/menus/ResultPanel.h"

#include <string>

#include "content/sounds/SoundLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/names/Nombres.h"
#include "game/ui_effects/EfectoFondoMensaje.h"
#include "game/ui_effects/EfectoNumerosProgresivos.h"

namespace content {
namespace {

constexpr float kLineHeight = 72.0f;
constexpr float kFirstLine = -310.0f;  // below the panel's top edge
constexpr float kBannerHeight = 180.0f;

// Creates one line as two texts side by side, the label aligned left and the value right, with a
// background strip first if the line is highlighted.
ResultLine Line(MenuKit& kit, engine::SceneObject& panel, const std::string& name, int index,
                float width, bool highlighted, TextRole value_role = TextRole::Heading) {
    // Lines from index 3 on drop by an extra 0.35 of a line, which sets the credits apart from the
    // race data: index 2 lies at -454, index 3 at -551.2 rather than -526.
    const float y = kFirstLine - kLineHeight * static_cast<float>(index) -
                    (index >= 3 ? kLineHeight * 0.35f : 0.0f);
    if (highlighted) {
        kit.Picture(name + "_Fondo", panel, {kTop, {0.0f, y}, {width - 40.0f, kLineHeight - 6.0f}},
                    kit.Style().row_highlight);
    }
    // "Créditos conseguidos: " fits the label, and the longest stage name the value.
    const float inner = width - 100.0f;
    // For a panel 860 wide, inner is 760, the label 425.6 and the value 334.4. Their centres,
    // -167.2 and 212.8, make them meet at 45.6 without overlapping.
    const float label_width = inner * 0.56f;
    const float value_width = inner - label_width;
    engine::Text& label =
        kit.Label(name + "_Etiqueta", panel,
                  {kTop, {(label_width - inner) / 2.0f, y}, {label_width, kLineHeight}}, {},
                  {TextRole::Body, engine::TextAnchor::MiddleLeft, false, true});
    label.SetWrap(false);
    engine::Text& value =
        kit.Label(name + "_Valor", panel,
                  {kTop, {(inner - value_width) / 2.0f, y}, {value_width, kLineHeight}}, {},
                  {value_role, engine::TextAnchor::MiddleRight, highlighted});
    return {label, value};
}

// The bar behind the large place grows in from nothing shortly after the screen opens.
engine::Text& PlaceBanner(MenuKit& kit, engine::SceneObject& panel, float width) {
    // The centre lies at -190, which puts the bar's top edge 100 below the panel's top and leaves
    // that space to the heading.
    engine::SceneObject& banner =
        kit.Group("MensajePosicion", panel,
                  {kTop, {0.0f, -100.0f - kBannerHeight / 2.0f}, {width - 40.0f, kBannerHeight}});
    engine::Image& bar =
        kit.Picture("MensajePosicion_Fondo", banner,
                    {kCenter, {0.0f, 0.0f}, {width - 40.0f, kBannerHeight}}, kit.Style().accent);
    auto& effect = banner.AddScript<rally::EfectoFondoMensaje>();
    // The effect is pointed at the bar's image alone; the place text is a separate child of the
    // banner.
    effect.fondo = &bar;
    effect.smooth = 3000.0f;
    effect.retardo = 0.15f;
    effect.sonido_efecto_impacto_final = &kit.AddSound("SonidoImpactoMensaje", kLandingThud);
    engine::Text& place = kit.Label("MensajePosicion_Texto", banner,
                                    {kCenter, {0.0f, 0.0f}, {width - 80.0f, kBannerHeight}}, {},
                                    {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    place.SetFontSize(130);
    return place;
}

rally::EfectoNumerosProgresivos& Counting(MenuKit& kit, const std::vector<engine::Text*>& texts) {
    engine::AudioSource& tick =
        kit.AddSound(rally::nombres::kSonidoProgresionNumeros, kCountingTick);
    // The tick loops so that it can sound for as long as the counting goes on. The effect gets no
    // pointer to it here; the shared name constant is all that identifies the sound.
    tick.SetLoop(true);
    auto& counting = kit.GetScene()
                         .CreateObject("EfectoNumerosProgresivos")
                         .AddScript<rally::EfectoNumerosProgresivos>();
    counting.array_guitext = texts;
    counting.retardo_inicio_progresion = 0.6f;
    counting.retardo_progresion = 0.05f;
    return counting;
}

}  // namespace

ResultPanel AddResultPanel(MenuKit& kit, engine::SceneObject& parent, const Box& box) {
    // Filled in by Panel through the pointer and dereferenced in the return below, so the panel
    // must be created with a heading.
    engine::Text* heading = nullptr;
    engine::SceneObject& panel = kit.Panel("PanelResumen", parent, box, " ", &heading);
    const float w = box.size.x;
    engine::Text& place_large = PlaceBanner(kit, panel, w);
    ResultLine track = Line(kit, panel, "LineaEtapa", 0, w, false, TextRole::Body);
    ResultLine time = Line(kit, panel, "LineaTiempo", 1, w, false);
    ResultLine place = Line(kit, panel, "LineaPosicion", 2, w, false);
    ResultLine position_credits = Line(kit, panel, "LineaCreditosPosicion", 3, w, false);
    ResultLine drift_credits = Line(kit, panel, "LineaCreditosDrift", 4, w, false);
    ResultLine total_credits = Line(kit, panel, "LineaCreditosTotal", 5, w, true);
    rally::EfectoNumerosProgresivos& counting =
        Counting(kit, {&position_credits.value, &drift_credits.value, &total_credits.value});
    // The fields are filled by position and six of them have the same type, so two lines swapped
    // here would still compile but show their data in the wrong place. Keep this order equal to
    // that of ResultPanel.
    return {panel, *heading,         place_large,   track,         time,
            place, position_credits, drift_credits, total_credits, counting};
}

}  // namespace content
