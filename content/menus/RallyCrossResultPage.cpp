/*
 * Builds the rally-cross result scene: a summary panel on the left, a star panel on the right, and
 * the replay button at the foot of the star panel. No result is worked out here; the code creates
 * the texts, images and effects and hands their addresses to the result script, which holds them
 * as pointers. The order of calls matters: the script object must exist before its pointers are
 * set, and the star panel before the replay button is placed on it.
 */
#include "content/menus/RallyCrossResultPage.h"

#include <string>

#include "content/menus/MenuBackdrops.h"
#include "content/menus/ResultPanel.h"
#include "content/replay/BotonRepeticionResultado.h"
#include "content/sounds/SoundLibrary.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/EsperaCierreAnuncio.h"
#include "game/results/EscenaResultadoPruebaRallyCross.h"
#include "game/ui_effects/HUDEfectoZoomIcono.h"

namespace content {
namespace {

using rally::EscenaResultadoPruebaRallyCross;

// Boxes are placed by their centres, so the two panels reach from 40 to 900 on either side of the
// screen's middle, with a gap of 80 between them.
constexpr Box kSummary{kCenter, {-470.0f, -60.0f}, {860.0f, 860.0f}};
constexpr Box kStars{kCenter, {470.0f, -60.0f}, {860.0f, 860.0f}};
constexpr float kStarSize = 210.0f;
// Spans 30 to 130 above the panel's foot, well below the outer stars, whose lower edges are 325
// above it.
constexpr Box kReplay{kBottom, {0.0f, 80.0f}, {440.0f, 100.0f}};

// Three empty slots, each with its star above it, hidden until the star sequence lights it.
void AddStars(MenuKit& kit, engine::SceneObject& canvas, EscenaResultadoPruebaRallyCross& s) {
    engine::SceneObject& panel = kit.Panel("PanelEstrellas", canvas, kStars);
    engine::Text& mode =
        kit.Label("TituloRallyCross", panel, {kTop, {0.0f, -120.0f}, {800.0f, 110.0f}}, {},
                  {TextRole::Title, engine::TextAnchor::MiddleCenter, true});
    mode.SetFontSize(84);
    mode.SetColor(kit.Style().accent);
    s.texto_titulo_rally_cross = &mode;
    engine::AudioSource& thud = kit.AddSound("SonidoImpactoEstrella", kLandingThud);
    for (size_t i = 0; i < s.estrellas.size(); ++i) {
        // Gives -250, 0 and 250 for the three slots: a star's 210 plus a gap of 40. Subtracting 1
        // centres a row of exactly three.
        const float x = (static_cast<float>(i) - 1.0f) * (kStarSize + 40.0f);
        const float y = i == 1 ? 40.0f : 0.0f;  // the middle star sits a little higher
        const std::string name = "Estrella" + std::to_string(i);
        kit.Icon(name + "_Hueco", panel, {kCenter, {x, y}, {kStarSize, kStarSize}},
                 MenuIcon::StarOutline, kit.Style().text_dim);
        engine::Image& star = kit.Icon(name, panel, {kCenter, {x, y}, {kStarSize, kStarSize}},
                                       MenuIcon::Star, kit.Style().accent);
        // Only the image is disabled, not its object, which also carries the zoom script added
        // next.
        star.SetEnabled(false);
        auto& zoom = star.Object().AddScript<rally::HUDEfectoZoomIcono>();
        zoom.icono = &star;
        zoom.smooth = 1600.0f;
        zoom.sonido_efecto_impacto = &thud;
        s.estrellas[i] = &star;
    }
}

}  // namespace

void BuildRallyCrossResultPage(engine::Scene& scene) {
    BuildScenicBackdrop(scene);
    MenuKit kit(scene);
    engine::SceneObject& canvas = kit.Screen();
    kit.Sounds();
    TopBar bar = kit.AddTopBar(canvas);
    // First, so the screen is held before any of its effects begins.
    scene.CreateObject("EsperaCierreAnuncio").AddScript<rally::EsperaCierreAnuncio>();
    auto& s = scene.CreateObject("EscenaResultadoPruebaRallyCross")
                  .AddScript<EscenaResultadoPruebaRallyCross>();
    ResultPanel panel = AddResultPanel(kit, canvas, kSummary);
    // The panel struct is a local made of references, so these addresses are those of the scene's
    // own texts and stay good after this function returns.
    s.texto_titulo = &panel.heading;
    s.texto_valor_posicion_grande = &panel.place_large;
    s.texto_texto_etapa_mundial = &panel.track.label;
    s.texto_valor_etapa_mundial = &panel.track.value;
    s.texto_texto_tiempo_etapa_mundial = &panel.time.label;
    s.texto_valor_tiempo_etapa_mundial = &panel.time.value;
    s.texto_texto_posicion = &panel.place.label;
    s.texto_valor_posicion = &panel.place.value;
    s.texto_experiencia_conseguida_posicion = &panel.position_credits.label;
    s.valor_experiencia_conseguida_posicion = &panel.position_credits.value;
    s.texto_experiencia_conseguida_drift = &panel.drift_credits.label;
    s.valor_experiencia_conseguida_drift = &panel.drift_credits.value;
    s.texto_experiencia_total_conseguida = &panel.total_credits.label;
    s.valor_experiencia_total_conseguida = &panel.total_credits.value;
    s.script_efecto_numeros_progresivos = &panel.counting;
    s.script_dinero_barra_superior = &bar.money;
    AddStars(kit, canvas, s);
    // The panel is found by the name AddStars gave it, and the result is dereferenced at once, so
    // both the name and the order of these two calls must be kept.
    AnadirBotonRepeticion(kit, *scene.Find("PanelEstrellas"), kReplay);
}

}  // namespace content
