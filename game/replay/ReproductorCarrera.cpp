/*
 * Rebuilds the cars of the last recorded race from templates and poses them from one clock,
 * tiempo_, counted in seconds of race. OnCreate makes the cars and finds the length of the run,
 * OnBegin hands the camera its target, and Tick advances the clock, then places every car and
 * rewrites the captions. Poses depend only on tiempo_, so a button can move the clock either way
 * and the cars follow. Pausing goes through SetPausado, because the mute state of the sounds in
 * fuentes_ has to change together with pausado_.
 */
#include "game/replay/ReproductorCarrera.h"
#include "game/names/Nombres.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/menus/SonidosMenus.h"
#include "game/replay/CamaraRepeticion.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/PistaGrabada.h"
#include "game/replay/Repeticion.h"
#include "game/setup/ConfiguradorPartida.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"
#include "game/texts/ComposicionTextos.h"
#include "game/texts/TextoInterfaz.h"
#include "game/vehicle/ControlCochePlayer.h"
#include "game/vehicle/ControlSonidosPlayer.h"
#include "game/vehicle/RPM.h"
#include "game/vehicle/Rueda.h"

namespace rally {
namespace {

// The position in this array is the wheel index used by ruedas, giros, reposo and the recorded
// giro_ruedas. The front wheels must stay first, since Colocar steers the indices below
// kDelanteras.
constexpr std::array<const char*, MuestraCoche::kRuedas> kRuedas{
    "RuedaDelanteraDerecha", "RuedaDelanteraIzquierda", "RuedaTraseraDerecha",
    "RuedaTraseraIzquierda"};
constexpr int kDelanteras = 2;
// The race draws the front wheels turned twice the steering angle, and so does the replay.
constexpr float kGiroVisibleDireccion = 2.0f;

// A race car as scenery: nothing drives it, steers it or moves it but the replay. Its body
// follows its object; only the player's engine sound keeps running, fed with the recording.
void SoloParaVer(engine::SceneObject& objeto) {
    // The scripts are disabled, not removed, so CrearCoche can still look up components on the car
    // after this call.
    for (engine::SceneScript* script : objeto.GetComponents<engine::SceneScript>()) {
        if (dynamic_cast<ControlSonidosPlayer*>(script) == nullptr) {
            script->SetEnabled(false);
        }
    }
    if (auto* cuerpo = objeto.GetComponent<engine::RigidBody>()) {
        // A kinematic body is not moved by forces or gravity, which would otherwise pull the car
        // away from the pose set each frame.
        cuerpo->SetKinematic(true);
    }
    // Nothing drives the dust any more, which would pour out of every car at once.
    for (engine::ParticleSystem* polvo : objeto.GetComponents<engine::ParticleSystem>()) {
        polvo->Stop(true);
    }
    // Tyre marks would be drawn from wherever a skip left the car.
    for (engine::TrailRenderer* huella : objeto.GetComponents<engine::TrailRenderer>()) {
        // Emission stops before the clear, so the trail is emptied once and nothing new is added
        // to it.
        huella->SetEmitting(false);
        huella->Clear();
    }
    // Wheels, effects and sounds can sit at any depth below the car, so the whole subtree is
    // treated the same way.
    for (engine::SceneObject* hijo : objeto.Children()) {
        SoloParaVer(*hijo);
    }
}

// The recording has no suspension travel: a wheel sits where its spring holds the car at rest.
void EnReposo(engine::SceneObject& rueda) {
    // The wheel's own script knows its collider. Without either one the wheel keeps the pose its
    // template gave it.
    const auto* script = rueda.GetComponent<Rueda>();
    const engine::WheelCollider* eje = script != nullptr ? script->wheel_collider_rueda : nullptr;
    if (eje == nullptr) {
        return;
    }
    const engine::SceneObject& soporte = eje->Object();
    // target_position is a fraction of the suspension travel, clamped to stay within it. With a
    // distance of 0.2 and a target of 0.5 the wheel sits 0.1 below the collider's centre; a target
    // of 1 leaves it at the centre, and 0 puts it the full 0.2 below.
    const float recorrido =
        eje->SuspensionDistance() *
        (1.0f - std::clamp(eje->SuspensionSpring().target_position, 0.0f, 1.0f));
    rueda.SetPosition(soporte.TransformPoint(eje->Center()) - soporte.Up() * recorrido);
    rueda.SetRotation(soporte.Rotation());
}

// "0,25x", "1x", "4x": the game writes decimals with a comma.
std::string TextoFactor(float factor) {
    char texto[16];
    // Factors under 1 need the decimals: without them both 0.25 and 0.5 would round to "0x".
    std::snprintf(texto, sizeof texto, factor < 1.0f ? "%.2fx" : "%.0fx",
                  static_cast<double>(factor));
    std::string s = texto;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

const TextoInterfaz::Textos& NombreVista(CamaraRepeticion::Vista vista) {
    switch (vista) {
        case CamaraRepeticion::Vista::Pista:
            return TextoInterfaz::kCamaraPista;
        case CamaraRepeticion::Vista::Persecucion:
            return TextoInterfaz::kCamaraPersecucion;
        default:
            return TextoInterfaz::kCamaraOrbita;
    }
}

}  // namespace

void ReproductorCarrera::OnCreate() {
    sonido_boton = SonidosMenus::Buscar(GetScene(), nombres::kSonidoPulsacion);
    const CarreraGrabada& carrera = GrabadorCarrera::UltimaCarrera();
    // Leaving here keeps coches_ empty and duracion_ at 0, so CochePlayer returns null, the
    // placing loops do nothing and the first Tick pauses the replay.
    if (!Repeticion::Disponible()) {
        engine::Log::Warning("replay: no race has been recorded; there is nothing to play back");
        return;
    }
    coches_.reserve(carrera.coches.size());
    // Car 0 is the player's; the others are shifted by one to get their place in the grid, so
    // recorded car 3 asks for GetIndiceCocheCategoria(2).
    for (std::size_t n = 0; n < carrera.coches.size(); ++n) {
        // The race built its cars from these templates: the chosen car, then the grid's.
        const std::string ruta =
            n == 0 ? ConfiguradorPartida::kPrefijoPlantillaPlayer +
                         std::to_string(VariablesGlobales::coche_seleccionado)
                   : ConfiguradorPartida::kPrefijoPlantillaIA +
                         std::to_string(
                             ConfiguradorPartida::GetIndiceCocheCategoria(static_cast<int>(n) - 1));
        // The samples are copied here because the recording is const. CrearCoche may then move its
        // copy into the track while the recording stays whole.
        CrearCoche(ruta, carrera.coches[n]);
    }
    // The longest track sets the length. Samples mark the ends of intervals, hence the minus one:
    // kHercios + 1 samples last exactly one second.
    for (const Coche& coche : coches_) {
        duracion_ = std::max(
            duracion_, static_cast<double>(coche.pista.Muestras() - 1) / PistaGrabada::kHercios);
    }
}

void ReproductorCarrera::CrearCoche(const std::string& ruta, std::vector<MuestraCoche> muestras) {
    const auto* plantilla =
        engine::Runtime::Current().GetAssets().Load<engine::ObjectTemplate>(ruta);
    // A car with no template or no samples is left out, before its track is asked for a first
    // pose.
    if (plantilla == nullptr || muestras.empty()) {
        return;
    }
    Coche coche;
    coche.pista = PistaReproducida(std::move(muestras));
    // The first pose is read before the car exists, so it is created already standing at its
    // start.
    const MuestraCoche inicio = coche.pista.En(0.0);
    coche.objeto = &GetScene().Instantiate(*plantilla, inicio.posicion, inicio.rotacion);
    coche.objeto->SetTag(nombres::kTagCocheRepeticion);
    SoloParaVer(*coche.objeto);
    coche.rpm = coche.objeto->GetComponent<RPM>();
    coche.control = coche.objeto->GetComponent<ControlCochePlayer>();
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        if (engine::SceneObject* rueda = coche.objeto->FindDescendant(kRuedas[r])) {
            // The wheel must be at rest before its local rotation is stored: Colocar builds the
            // steering on reposo. A wheel or "Giro" child that is not found stays null, and
            // Colocar skips it.
            EnReposo(*rueda);
            coche.ruedas[r] = rueda;
            coche.reposo[r] = rueda->LocalRotation();
            coche.giros[r] = rueda->FindChild("Giro");
        }
    }
    AnadirFuentes(*coche.objeto);
    coches_.push_back(std::move(coche));
}

void ReproductorCarrera::AnadirFuentes(engine::SceneObject& objeto) {
    for (engine::AudioSource* sonido : objeto.GetComponents<engine::AudioSource>()) {
        // The muted flag given here is only a start value; SetPausado overwrites it with the real
        // state at every pause.
        fuentes_.push_back({sonido, false});
    }
    for (engine::SceneObject* hijo : objeto.Children()) {
        AnadirFuentes(*hijo);
    }
}

void ReproductorCarrera::OnBegin() {
    // The race's own sounds play; the menu music waits for the result, as after a race.
    VariablesGlobales::reproducir_musica_menus = false;
    // The cars were made in OnCreate, so the target is known by now; it is null if none could be
    // made.
    if (script_camara != nullptr) {
        script_camara->objetivo = CochePlayer();
    }
    ColocarTodo();
    ActualizarTextos();
}

engine::SceneObject* ReproductorCarrera::CochePlayer() const {
    return coches_.empty() ? nullptr : coches_.front().objeto;
}

void ReproductorCarrera::Tick() {
    // A paused replay still places the cars and writes the captions below; only the clock stands
    // still.
    if (!pausado_) {
        // Frame time is scaled by the chosen speed: at 4x a frame of 0.02 s moves the race on by
        // 0.08 s. The minimum keeps the clock from passing the end.
        tiempo_ =
            std::min(tiempo_ + Time().DeltaTime() * static_cast<double>(Velocidad()), duracion_);
        // At the end the picture holds, and play starts the run again.
        if (tiempo_ >= duracion_) {
            SetPausado(true);
        }
    }
    ColocarTodo();
    ActualizarTextos();
}

void ReproductorCarrera::ColocarTodo() {
    for (Coche& coche : coches_) {
        Colocar(coche);
    }
}

void ReproductorCarrera::Colocar(Coche& coche) const {
    const MuestraCoche m = coche.pista.En(tiempo_);
    coche.objeto->SetPositionAndRotation(m.posicion, m.rotacion);
    for (int r = 0; r < MuestraCoche::kRuedas; ++r) {
        // The spin is set as a whole angle, not added to the last one, so skips and speed changes
        // cannot build up an error.
        if (coche.giros[r] != nullptr) {
            coche.giros[r]->SetLocalRotation(
                engine::math::AngleAxis(m.giro_ruedas[r], engine::math::Right()));
        }
        // Steering turns the wheel object and spin turns its "Giro" child, so neither overwrites
        // the other. The turn is applied on top of the resting rotation: a recorded direccion of
        // 10 turns the wheel by 20.
        if (r < kDelanteras && coche.ruedas[r] != nullptr) {
            coche.ruedas[r]->SetLocalRotation(
                coche.reposo[r] *
                engine::math::AngleAxis(kGiroVisibleDireccion * m.direccion, engine::math::Up()));
        }
    }
    // The engine sound reads these, as it reads the live car's in a race.
    if (coche.rpm != nullptr) {
        coche.rpm->rpm = m.rpm;
    }
    if (coche.control != nullptr) {
        coche.control->velocidad_rigidbody = m.velocidad;
        coche.control->marcha_actual = m.marcha;
    }
}

// A paused replay is silent, as a paused race is: the cars' sounds are muted, and given back as
// they were on play.
void ReproductorCarrera::SetPausado(bool pausado) {
    // This return protects the stored mute states. A second pause in a row would read the mute set
    // by the first one, and play would then leave every sound silent. BotonAtras relies on it when
    // the replay is already paused.
    if (pausado == pausado_) {
        return;
    }
    pausado_ = pausado;
    for (Fuente& fuente : fuentes_) {
        if (pausado) {
            fuente.muda = fuente.sonido->Mute();
        }
        // On pause the result is always muted; on play it is whatever the source had before, so a
        // sound that was already muted stays so.
        fuente.sonido->SetMute(pausado || fuente.muda);
    }
}

void ReproductorCarrera::BotonPausa() {
    Herramientas::ActivarSonido(sonido_boton);
    // At the end the clock has to go back to 0 before playing, or the next Tick would find the end
    // again and pause at once.
    if (pausado_ && tiempo_ >= duracion_) {
        tiempo_ = 0.0;
    }
    SetPausado(!pausado_);
    ActualizarTextos();
}

void ReproductorCarrera::BotonMasRapido() {
    Herramientas::ActivarSonido(sonido_boton);
    // velocidad_ is an index into kVelocidades, not a factor. It starts at 2, which is 1x, and
    // further presses at either end leave it there.
    velocidad_ = std::min(velocidad_ + 1, static_cast<int>(kVelocidades.size()) - 1);
    ActualizarTextos();
}

void ReproductorCarrera::BotonMasLento() {
    Herramientas::ActivarSonido(sonido_boton);
    velocidad_ = std::max(velocidad_ - 1, 0);
    ActualizarTextos();
}

void ReproductorCarrera::BotonSaltar(float segundos) {
    Herramientas::ActivarSonido(sonido_boton);
    // Negative seconds go back. The clamp holds the clock inside the run: from 4 s, a skip of -10
    // lands on 0.
    tiempo_ = std::clamp(tiempo_ + static_cast<double>(segundos), 0.0, duracion_);
    // The cars move first, so that the camera is placed against the pose of the new time, and this
    // also works while paused.
    ColocarTodo();
    if (script_camara != nullptr) {
        script_camara->Colocar();
    }
    ActualizarTextos();
}

void ReproductorCarrera::BotonCamara() {
    Herramientas::ActivarSonido(sonido_boton);
    if (script_camara != nullptr) {
        script_camara->SiguienteVista();
    }
    ActualizarTextos();
}

void ReproductorCarrera::BotonAtras() {
    Herramientas::ActivarSonido(sonido_boton);
    // This silences the cars before the scene change starts.
    SetPausado(true);
    // Undoes what OnBegin set, so the menu music may play again.
    VariablesGlobales::reproducir_musica_menus = true;
    Repeticion::Volver();
    StartSequence(Herramientas::CargarEscena(Repeticion::EscenaVuelta(),
                                             SonidosMenus::Duracion(sonido_boton)));
}

void ReproductorCarrera::ActualizarTextos() {
    EscribirTexto(texto_tiempo, Herramientas::FormatearTiempo(static_cast<float>(tiempo_)) + " / " +
                                    Herramientas::FormatearTiempo(static_cast<float>(duracion_)));
    EscribirTexto(texto_velocidad, TextoFactor(Velocidad()));
    if (script_camara != nullptr) {
        EscribirTexto(texto_vista, TextoInterfaz::Texto(NombreVista(script_camara->GetVista())));
    }
    // The caption names what a press will do, not the present state: a paused replay offers to
    // play.
    EscribirTexto(texto_boton_pausa, TextoInterfaz::Texto(pausado_ ? TextoInterfaz::kReproducir
                                                                   : TextoInterfaz::kPausar));
}

}  // namespace rally
