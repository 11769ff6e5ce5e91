/*
 * Adds the co-driver to a race scene and can also set up a driver that follows its notes. Anadir
 * generates the notes, copies the road's centre line into a Copiloto script and links it to a
 * voice, a strip of note boxes and a row in the pause menu. The strip and the row depend on
 * objects built earlier, so the HUD and the pause menu must come first if they are wanted.
 * ConducirConNotas then works from the scene alone and finds the Copiloto object by its name.
 */
#include "content/copiloto/CopilotoCarrera.h"

#include <array>
#include <string>

#include "content/copiloto/PaceNotes.h"
#include "content/scenes/MenuPausaCarrera.h"
#include "content/track/RoadSpline.h"
#include "content/track/TrackLayout.h"
#include "content/ui/MenuKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controls/PilotoNotas.h"
#include "game/copiloto/Copiloto.h"
#include "game/copiloto/TiraNotas.h"
#include "game/copiloto/VozCopiloto.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/texts/TextoInterfaz.h"
#include "game/texts/TextoJuego.h"
#include "game/vehicle/Controles.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kFondoCasilla{0.05f, 0.05f, 0.1f, 0.7f};
constexpr Color kFondoPrimera{0.75f, 0.45f, 0.05f, 0.85f};
constexpr Color kBlanco{1.0f, 1.0f, 1.0f, 1.0f};
// The strip hangs under the top bar on the left, clear of the minimap in the middle.
// The boxes end short of the minimap, whose square starts about 610 units from the left on a
// 4:3 screen.
constexpr Vec2 kCasilla{260.0f, 160.0f};
// Distance from the left edge of the screen to the first box; Tira adds half the strip's width to
// it because positions refer to the centre.
constexpr float kMargenIzquierdo = 40.0f;
constexpr float kBajoBarra = 225.0f;

// The strip's own type: the note's icon big, its modifiers small, in white over the boxes.
MenuStyle EstiloTira() {
    MenuStyle estilo = MenuStyle::Default();
    estilo.text = kBlanco;
    estilo.heading_size = 60;
    estilo.small_size = 22;
    return estilo;
}

// Without a GrupoHUD object there is no strip and the result is null, which Anadir stores as it
// is.
rally::TiraNotas* Tira(engine::Scene& scene) {
    SceneObject* hud = scene.Find("GrupoHUD");
    if (hud == nullptr) {
        return nullptr;
    }
    MenuKit kit(scene, EstiloTira());
    SceneObject& tira =
        kit.Group("TiraNotas", *hud,
                  {kTopLeft,
                   {kMargenIzquierdo + 0.5f * kCasilla.x * CopilotoCarrera::kCasillas, -kBajoBarra},
                   {kCasilla.x * CopilotoCarrera::kCasillas, kCasilla.y}});
    auto& script = tira.AddScript<rally::TiraNotas>();
    // The three lists are filled in step, so index i means the same box in casillas, iconos and
    // detalles.
    for (int i = 0; i < CopilotoCarrera::kCasillas; ++i) {
        const std::string nombre = "TiraNotas_" + std::to_string(i);
        // Centres the row on the strip. With two boxes the offsets would be -130 and 130, and with
        // three -260, 0 and 260.
        const float x =
            kCasilla.x * (static_cast<float>(i) - 0.5f * (CopilotoCarrera::kCasillas - 1));
        SceneObject& casilla =
            kit.Picture(nombre, tira, {kCenter, {x, 0.0f}, {kCasilla.x - 16.0f, kCasilla.y}},
                        i == 0 ? kFondoPrimera : kFondoCasilla)
                .Object();
        script.casillas.push_back(&casilla);
        script.iconos.push_back(&kit.Label(
            nombre + "_Icono", casilla, {kCenter, {0.0f, 32.0f}, {kCasilla.x, 80.0f}}, {},
            {TextRole::Heading, engine::TextAnchor::MiddleCenter, false, false, false}));
        // Two lines of modifiers fit under the icon.
        script.detalles.push_back(&kit.Label(nombre + "_Detalle", casilla,
                                             {kCenter, {0.0f, -40.0f}, {kCasilla.x - 30.0f, 64.0f}},
                                             {}, {TextRole::Small}));
        // Boxes start hidden, so the strip shows nothing until something activates them.
        casilla.SetActive(false);
    }
    return &script;
}

rally::VozCopiloto& Voz(engine::Scene& scene) {
    SceneObject& objeto = scene.CreateObject("VozCopiloto");
    auto& fuente = objeto.AddComponent<engine::AudioSource>();
    // A blend of zero keeps the voice from being placed in the world, so it does not depend on
    // where the object stands.
    fuente.SetSpatialBlend(0.0f);
    auto& voz = objeto.AddScript<rally::VozCopiloto>();
    voz.fuente = &fuente;
    return voz;
}

// Voice and strip, strip only, nothing: the fourth row of the pause menu, on its kit.
void FilaCopiloto(engine::Scene& scene, rally::Copiloto& copiloto) {
    // No pause panel means no row, and the marks of the Copiloto script are then left as they
    // were.
    SceneObject* panel = PanelMenuPausa(scene);
    if (panel == nullptr) {
        return;
    }
    using T = rally::TextoInterfaz;
    MenuKit kit(scene);
    std::array<engine::Image*, 3> marcas{};
    // The row index 3 counts from zero. The position of an option is the number passed to SetModo,
    // so reordering the options would change the mode that each one selects. The handler holds a
    // reference to the script, which must outlive the menu.
    AnadirFilaMenuPausa(kit, *panel, "BotonCopiloto", 3, rally::TextoJuego::copiloto,
                        std::array<OpcionMenuPausa, 3>{
                            {{{MenuIcon::Voice, MenuIcon::PaceNote}, T::kCopilotoVozYNotas},
                             {{MenuIcon::PaceNote}, T::kCopilotoSoloNotas},
                             {{MenuIcon::Off}, T::kCopilotoApagado}}},
                        marcas, [&copiloto](int n) { copiloto.SetModo(n); });
    // The call above has to fill all three marks, since they are dereferenced here without a
    // check.
    for (std::size_t n = 0; n < marcas.size(); ++n) {
        copiloto.marcas[n] = &marcas[n]->Object();
    }
}

}  // namespace

void CopilotoCarrera::Anadir(engine::Scene& scene, const TrackLayout& layout,
                             const RoadSpline& road, float start, float finish) {
    SceneObject& objeto = scene.CreateObject("Copiloto");
    auto& copiloto = objeto.AddScript<rally::Copiloto>();
    copiloto.notas = PaceNotes::Generate(road, layout, start, finish);
    // Both lists grow together, so the same index gives a point and its distance along the road.
    // They cover all the road's samples, while the notes are generated with the start and finish
    // limits.
    for (const RoadSpline::Sample& s : road.Samples()) {
        copiloto.linea_central.push_back(s.position);
        copiloto.distancias.push_back(s.distance);
    }
    copiloto.voz = &Voz(scene);
    copiloto.tira = Tira(scene);
    FilaCopiloto(scene, copiloto);
}

bool CopilotoCarrera::ConducirConNotas(engine::Scene& scene) {
    const SceneObject* objeto = scene.Find("Copiloto");
    const auto* copiloto = objeto != nullptr ? objeto->GetComponent<rally::Copiloto>() : nullptr;
    SceneObject* coche = scene.FindWithTag(rally::nombres::kTagPlayer);
    SceneObject* logica = scene.Find(rally::nombres::kGameLogic);
    // Everything is checked before anything is added, so a false result leaves the scene
    // unchanged. Each successful call adds another PilotoNotas, so call it once per scene.
    if (copiloto == nullptr || coche == nullptr || logica == nullptr ||
        logica->GetComponent<rally::Controles>() == nullptr) {
        return false;
    }
    auto& piloto = logica->AddScript<rally::PilotoNotas>();
    piloto.copiloto = copiloto;
    // The line it steers by, from where the car stands to the road's end.
    const std::vector<engine::Vec3>& linea = copiloto->linea_central;
    // Finds the sample nearest to the car in a straight line. The strict comparison keeps the
    // earlier one on a tie: distances of 9, 4, 4 and 7 give index 1.
    std::size_t primera = 0;
    for (std::size_t i = 1; i < linea.size(); ++i) {
        if (glm::length(linea[i] - coche->Position()) <
            glm::length(linea[primera] - coche->Position())) {
            primera = i;
        }
    }
    // The copy includes the nearest sample itself. An empty centre line skips the loop and gives
    // an empty copy, and the result is still true.
    piloto.linea_central.assign(linea.begin() + static_cast<std::ptrdiff_t>(primera), linea.end());
    return true;
}

}  // namespace content
