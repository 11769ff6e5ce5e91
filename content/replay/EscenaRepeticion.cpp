/*
 * Builds the replay scene around two scripts: the player, which the buttons drive, and the camera,
 * which both the player and the drag layer point to. The camera comes first because building the
 * track fills its lists with trackside positions and the road's centre line. The track is rebuilt
 * from the record of the last race's scene, and then the header and the control bar are laid over
 * it. The texts that change during the replay start empty and are handed to the player.
 */
#include "content/replay/EscenaRepeticion.h"

#include <string>

#include "content/dressing/TrackDressing.h"
#include "content/scenes/RaceScenes.h"
#include "content/sounds/SoundLibrary.h"
#include "content/track/TrackBuilder.h"
#include "content/ui/MenuKit.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyBinding.h"
#include "engine/ui/Text.h"
#include "game/names/Nombres.h"
#include "game/replay/ArrastreOrbita.h"
#include "game/replay/CamaraRepeticion.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/ReproductorCarrera.h"
#include "game/texts/TextoJuego.h"

namespace content {
namespace {

using engine::Key;
using engine::SceneObject;
using rally::CamaraRepeticion;
using rally::ReproductorCarrera;

// Trackside cameras stand this far apart along the road, beside it on alternate sides, this far
// from its edge and this high above the ground they stand on.
constexpr float kEntreCamaras = 140.0f;
constexpr float kFueraDelBorde = 7.0f;
constexpr float kAlturaCamara = 4.0f;
constexpr float kAltoBarra = 130.0f;

// Copies all the camera script needs out of the track, since the TrackBuilder is a local of the
// caller and is gone once the scene is built.
void CamarasPista(const TrackBuilder& track, const SceneObject& terreno, CamaraRepeticion& camara) {
    // SampleHeight takes positions relative to the terrain object and returns a height relative to
    // it, so its position is subtracted before sampling and its y added afterwards.
    const engine::Vec3 esquina = terreno.Position();
    const float lado = 0.5f * track.Width() + kFueraDelBorde;
    int n = 0;
    // Starts half a gap in, so a road 560 long gets cameras at 70, 210, 350 and 490, and on a
    // closed circuit the gap across the start is 140 as well. A road no longer than 70 gets none.
    for (float d = kEntreCamaras * 0.5f; d < track.Length(); d += kEntreCamaras, ++n) {
        engine::Vec3 p = track.PoseAt(d, n % 2 == 0 ? lado : -lado).position;
        const float suelo =
            esquina.y + track.Terrain()->SampleHeight(p.x - esquina.x, p.z - esquina.z);
        // Takes the higher of road and ground: on a slope rising beside the road the camera is not
        // buried, and where the ground falls away it does not sink below the road.
        p.y = std::max(p.y, suelo) + kAlturaCamara;
        // The distance along the road is stored with each position, and the list ends up in
        // ascending order of distance.
        camara.camaras_pista.push_back({p, d});
    }
    // The two lists run in parallel: entry i of each comes from the same sample, so they must grow
    // together.
    for (const RoadSpline::Sample& s : track.Spline()->Samples()) {
        camara.linea_central.push_back(s.position);
        camara.distancias.push_back(s.distance);
    }
    camara.circuito_cerrado = track.Layout().closed;
}

// The road, the ground and the scenery of the race just run, with nothing of the race itself.
void Pista(engine::Scene& scene, CamaraRepeticion& camara) {
    const std::string carrera = rally::GrabadorCarrera::UltimaCarrera().fantasma.escena;
    const auto tipo = RaceSceneKindOf(carrera);
    // If the last race's name is not that of a race scene, no track is built and the camera's
    // lists stay empty; the caller still adds the controls.
    if (!tipo) {
        return;
    }
    TrackLayout layout = ReadRaceSceneRecord(carrera).record.Layout();
    // Whether the road closes on itself is decided by the kind of scene and replaces what the
    // record's layout says. It must be set before the TrackBuilder is made from the layout.
    layout.closed = *tipo == RaceSceneKind::Circuit;
    const TrackBuilder track(layout);
    const SceneObject& terreno = track.AddTerrain(scene);
    track.AddRoad(scene);
    TrackDressing::Add(scene, track, layout.dressing);
    CamarasPista(track, terreno, camara);
}

CamaraRepeticion& Camara(engine::Scene& scene) {
    SceneObject& objeto = scene.CreateObject("CamaraRepeticion");
    auto& vista = objeto.AddComponent<engine::Camera>();
    vista.SetFieldOfView(55.0f);
    vista.SetClipPlanes(0.3f, 1500.0f);
    return objeto.AddScript<CamaraRepeticion>();
}

// Takes x as the button's left edge and turns it into the centre the box needs: x 280 and width
// 200 give a centre of 380 and a span of 280 to 480. The key binding sits on the button's own
// object.
MenuButton Boton(MenuKit& kit, SceneObject& barra, const std::string& nombre, float x, float ancho,
                 const std::string& texto, std::function<void()> accion,
                 std::initializer_list<Key> teclas, ButtonKind tipo = ButtonKind::Normal) {
    MenuButton boton = kit.Button(nombre, barra, {kLeft, {x + ancho / 2.0f, 0.0f}, {ancho, 96.0f}},
                                  texto, std::move(accion), tipo);
    auto& atajos = boton.Object().AddComponent<engine::KeyBinding>();
    for (const Key tecla : teclas) {
        atajos.AddKey(tecla);
    }
    return boton;
}

// Along the foot of the screen: back, skip back, play and pause, skip on, slower, the speed,
// faster, and the camera; each also on a key.
void Controles(MenuKit& kit, SceneObject& canvas, ReproductorCarrera& r) {
    SceneObject& barra =
        kit.Panel("BarraRepeticion", canvas,
                  {kBottom, {0.0f, 20.0f + kAltoBarra / 2.0f}, {1800.0f, kAltoBarra}});
    // Copied into a local so that the lambdas can hold it by value. The captions of the two skip
    // buttons are plain text and do not follow kSalto, so change them together.
    const float salto = ReproductorCarrera::kSalto;
    Boton(
        kit, barra, "BotonRepeticionAtras", 20.0f, 220.0f, rally::TextoJuego::boton_atras,
        [&r] { r.BotonAtras(); }, {Key::Escape, Key::Backspace}, ButtonKind::Quiet);
    Boton(kit, barra, "BotonRepeticionSaltarAtras", 280.0f, 200.0f, "-10 s",
          [&r, salto] { r.BotonSaltar(-salto); }, {Key::Left});
    // The MenuButton is a temporary that ends with this statement, so keeping the address relies
    // on its label referring to a text that the scene owns. The caption is empty because the
    // player writes it.
    r.texto_boton_pausa = &Boton(
                               kit, barra, "BotonRepeticionPausa", 500.0f, 240.0f, {},
                               [&r] { r.BotonPausa(); }, {Key::Space, Key::P}, ButtonKind::Primary)
                               .label;
    Boton(kit, barra, "BotonRepeticionSaltarAdelante", 760.0f, 200.0f, "+10 s",
          [&r, salto] { r.BotonSaltar(salto); }, {Key::Right});
    Boton(kit, barra, "BotonRepeticionMasLento", 1000.0f, 110.0f, "-", [&r] { r.BotonMasLento(); },
          {Key::Down});
    // Spans 1110 to 1250, exactly the space between the slower button, which ends at 1110, and the
    // faster one, which starts at 1250.
    r.texto_velocidad =
        &kit.Label("TextoRepeticionVelocidad", barra, {kLeft, {1180.0f, 0.0f}, {140.0f, 96.0f}}, {},
                   {TextRole::Heading, engine::TextAnchor::MiddleCenter, true});
    Boton(kit, barra, "BotonRepeticionMasRapido", 1250.0f, 110.0f, "+",
          [&r] { r.BotonMasRapido(); }, {Key::Up});
    // Ends at 1780, leaving the same margin of 20 at the right of the bar as the back button has
    // at the left.
    MenuButton camara = Boton(kit, barra, "BotonRepeticionCamara", 1400.0f, 380.0f, {},
                              [&r] { r.BotonCamara(); }, {Key::C});
    kit.Icon("BotonRepeticionCamara_Icono", camara.Object(), {kLeft, {44.0f, 0.0f}, {52.0f, 52.0f}},
             MenuIcon::Camera, kit.Style().text);
    r.texto_vista = &camara.label;
}

// The title and the time mirror each other, each 600 wide and starting 30 in from its end of the
// panel.
void Cabecera(MenuKit& kit, SceneObject& canvas, ReproductorCarrera& r) {
    SceneObject& cabecera =
        kit.Panel("CabeceraRepeticion", canvas, {kTop, {0.0f, -70.0f}, {1800.0f, 100.0f}});
    kit.Label("TituloRepeticion", cabecera, {kLeft, {330.0f, 0.0f}, {600.0f, 90.0f}},
              rally::TextoJuego::boton_repeticion,
              {TextRole::Title, engine::TextAnchor::MiddleLeft, true});
    r.texto_tiempo =
        &kit.Label("TextoRepeticionTiempo", cabecera, {kRight, {-330.0f, 0.0f}, {600.0f, 90.0f}},
                   {}, {TextRole::Heading, engine::TextAnchor::MiddleRight, true});
}

}  // namespace

void BuildReplayScene(engine::Scene& scene) {
    CamaraRepeticion& camara = Camara(scene);
    Pista(scene, camara);
    MenuKit kit(scene);
    SceneObject& canvas = kit.Screen();
    kit.AddSound(rally::nombres::kSonidoPulsacion, kButtonClick);
    // The ground under the controls takes the drags that turn the free orbit.
    SceneObject& suelo = kit.Layer("ArrastreRepeticion", canvas);
    // Zero alpha keeps the layer invisible while it still has an image across it. The layer is
    // created before the header and the bar, which belong above it.
    suelo.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& reproductor = scene.CreateObject("ReproductorCarrera").AddScript<ReproductorCarrera>();
    // The player and the drag script must share this one camera script, or drags would turn a
    // camera that the replay is not using.
    reproductor.script_camara = &camara;
    suelo.AddScript<rally::ArrastreOrbita>().script_camara = &camara;
    Cabecera(kit, canvas, reproductor);
    Controles(kit, canvas, reproductor);
}

}  // namespace content
