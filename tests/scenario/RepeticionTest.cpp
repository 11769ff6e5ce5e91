/*
 * Races with the autopilot, opens the replay from the result screen and compares what it shows
 * with the recorded run. The first group goes to the replay and back and checks that neither the
 * save nor the result's texts change; the second works the replay's controls on a 50 s run; the
 * last opens the replay with nothing recorded. Input is injected as keys and touches and takes
 * effect as the session's host steps frames. The save in VariablesGlobales and the last recorded
 * race are shared by the whole process and outlast a single test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/cars/EscenaPruebaCoche.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/replay/CamaraRepeticion.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/PistaReproducida.h"
#include "game/replay/Repeticion.h"
#include "game/replay/ReproductorCarrera.h"
#include "game/results/EscenaResultadoEtapaMundialRally.h"
#include "game/results/EscenaResultadoPruebaRallyCross.h"
#include "game/state/VariablesGlobales.h"
#include "game/state/VariablesGlobalesEstadisticas.h"
#include "game/vehicle/ControlSonidosPlayer.h"
// After the content it uses.
#include "AutopilotSession.h"

namespace {

using rally::CamaraRepeticion;
using rally::ReproductorCarrera;
using VG = rally::VariablesGlobales;

// SetUp selects this category and Guardado reads the records and the ghost with it, so both have
// to use the same one.
constexpr rally::Categoria kCategoria = rally::Categoria::A3;
// Long enough for a result's counting and stars to end.
constexpr float kAsentarse = 3.0f;

// Everything a result writes, read back from the save: the season's points, the credits, the
// records, the winning times, the stars, the championship, and the kept ghost.
std::vector<double> Guardado(const std::string& etapa) {
    // All values are flattened into one list in a fixed order, so two snapshots can be compared
    // with a single ==.
    std::vector<double> v;
    for (int d = 0; d < VG::kNumeroPilotos; ++d) {
        for (int s = 0; s < VG::kNumeroEtapas; ++s) {
            v.push_back(VG::GetPuntuacion(d, s));
        }
    }
    for (int s = 0; s < VG::kNumeroEtapas; ++s) {
        v.push_back(VG::GetRecordEtapa(s, kCategoria));
        v.push_back(VG::GetTiempoPrimerPuestoEtapa(s, kCategoria));
    }
    for (int c = 0; c < VG::kNumeroCircuitosRallyCross; ++c) {
        v.push_back(VG::GetRecordRallyCross(c, kCategoria));
        v.push_back(VG::GetEstrellasConseguidasRallyCross(c));
    }
    v.push_back(static_cast<double>(VG::GetCreditos()));
    v.push_back(VG::GetIndiceCircuitoActualMundial());
    v.push_back(VG::GetEstadoCampeonato());
    v.push_back(VG::plus_recompensas);
    v.push_back(rally::VariablesGlobalesEstadisticas::GetCampeonatosGanados(kCategoria));
    // The bytes of the kept ghost come last, so a ghost that changes by a single byte makes two
    // snapshots unequal. With no ghost the list ends at the championships won.
    if (const auto fantasma =
            rally::FantasmasGuardados::Leer(etapa, static_cast<int>(kCategoria))) {
        for (const std::uint8_t byte : fantasma->Escribir()) {
            v.push_back(byte);
        }
    }
    return v;
}

// Every text the result screen shows, by the object that shows it.
std::vector<std::string> TextosVisibles(const engine::Scene& scene) {
    // The object's name goes in front of its text, so a mismatch shows which label differs. The
    // order is that of FindAllScripts, and comparing two lists counts on it being the same for the
    // same scene.
    std::vector<std::string> textos;
    for (const engine::Text* texto : scene.FindAllScripts<engine::Text>()) {
        textos.push_back(texto->Object().Name() + "=" + texto->GetText());
    }
    return textos;
}

// One event to race, with the result scene it must end in and the number of cars its replay must
// hold. In the parameterized cases nombre becomes part of the test's name, where GoogleTest takes
// only letters, digits and underscores.
struct CasoRepeticion {
    const char* nombre;
    std::string escena;
    rally::ModoJuego modo;
    const char* resultado;
    int coches;
};

// One autopilot session per test, with helpers to change scene and inject input. The car and the
// category are written before each test because they are static and may hold what an earlier test
// left.
class RepeticionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        VG::coche_seleccionado = 0;
        VG::categoria_seleccionada = kCategoria;
    }
    // Correr can leave the mode at rally_cross, and the static would carry it into the next test.
    void TearDown() override { VG::modo_juego = rally::ModoJuego::campeonato; }

    // Asked for again at each use, because a load changes which scene is active.
    engine::Scene& Escena() { return sesion.runtime.ActiveScene(); }
    // Races the whole event with the autopilot, on to its result screen once it has begun.
    void Correr(const CasoRepeticion& caso) {
        // Set before the load, so that the scene finds the mode in place when it starts.
        VG::modo_juego = caso.modo;
        sesion.runtime.GetLoader().Load(caso.escena);
        sesion.host.Step();
        ASSERT_TRUE(AbiertaEscena(caso.resultado, 600.0f));
        sesion.host.RunFor(kAsentarse);
    }
    // True once the scene is active and has had one more frame. The comma expression runs that
    // frame and yields true; after a timeout && stops before it and the result is false.
    bool AbiertaEscena(const std::string& nombre, float segundos) {
        return sesion.host.RunUntil([&] { return Escena().Name() == nombre; }, segundos) &&
               (sesion.host.Step(), true);
    }
    // Taps the centre of the button's rectangle. Press and lift get a frame each, so a tap lets
    // two frames of the replay go by.
    void Tocar(const char* nombre) {
        engine::SceneObject* boton = Escena().Find(nombre);
        ASSERT_NE(boton, nullptr) << nombre;
        const engine::Vec2 en = boton->GetComponent<engine::UiRect>()->ScreenCenter();
        engine::Input::InjectTouchDown(1, en);
        sesion.host.Step();
        engine::Input::InjectTouchUp(1, en);
        sesion.host.Step();
    }
    // Takes two frames as well, which is why checks to the exact time pause the replay first.
    void Pulsar(engine::Key tecla) {
        engine::Input::InjectKey(tecla, true);
        sesion.host.Step();
        engine::Input::InjectKey(tecla, false);
        sesion.host.Step();
    }
    // Needs the result screen open. ASSERT macros work only in functions that return void, so a
    // failure comes back as nullptr for the caller to assert on.
    ReproductorCarrera* AbrirRepeticion() {
        Tocar("BotonRepeticion");
        if (!AbiertaEscena(rally::nombres::kEscenaRepeticion, 3.0f)) {
            return nullptr;
        }
        return Escena().FindScript<ReproductorCarrera>();
    }

    AutopilotSession sesion;
};

// The parameter comes through WithParamInterface because RepeticionTest already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class RepeticionIdaYVueltaTest : public RepeticionTest,
                                 public ::testing::WithParamInterface<CasoRepeticion> {};

TEST_P(RepeticionIdaYVueltaTest, BackFromTheReplayShowsTheSameResultAndAppliesNothing) {
    const CasoRepeticion& caso = GetParam();
    Correr(caso);
    // The reference snapshot is taken after the wait in Correr, and the same wait comes before
    // each later comparison, so both sides are read from a settled screen.
    const std::vector<double> guardado = Guardado(caso.escena);
    const std::vector<std::string> textos = TextosVisibles(Escena());
    ASSERT_TRUE(Escena().Find("BotonRepeticion") != nullptr);

    // Twice there and back: each return shows the result as first shown and writes nothing.
    for (int vez = 0; vez < 2; ++vez) {
        ReproductorCarrera* repeticion = AbrirRepeticion();
        ASSERT_NE(repeticion, nullptr);
        EXPECT_EQ(repeticion->Coches(), caso.coches);
        EXPECT_NEAR(repeticion->Duracion(), VG::tiempo_rally, 0.5);
        // No key starts the replay: it must be running by itself, and 2 s of frames must take it
        // past 1.5 s.
        sesion.host.RunFor(2.0f);
        EXPECT_GT(repeticion->Tiempo(), 1.5);
        Pulsar(engine::Key::Escape);
        ASSERT_TRUE(AbiertaEscena(caso.resultado, 3.0f));
        sesion.host.RunFor(kAsentarse);
        EXPECT_EQ(Guardado(caso.escena), guardado) << "the result was applied again";
        EXPECT_EQ(TextosVisibles(Escena()), textos);
    }
}

// One case for each kind of result screen: a stage with a single car and a rally cross race with
// ten.
INSTANTIATE_TEST_SUITE_P(
    Resultados, RepeticionIdaYVueltaTest,
    ::testing::Values(CasoRepeticion{"Etapa", "RALLY_0_ETAPA_1_GRAN_BRETANA",
                                     rally::ModoJuego::campeonato, "ESCENA_RESULTADO_ETAPA_RALLY",
                                     1},
                      CasoRepeticion{"RallyCross", VG::NombreEscenaCircuitoRallyCross(0),
                                     rally::ModoJuego::rally_cross,
                                     "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS", 10}),
    [](const ::testing::TestParamInfo<CasoRepeticion>& info) { return info.param.nombre; });

}  // namespace

namespace {

const CasoRepeticion kEtapa{"Etapa", "RALLY_0_ETAPA_1_GRAN_BRETANA", rally::ModoJuego::campeonato,
                            "ESCENA_RESULTADO_ETAPA_RALLY", 1};

// How far along the road a point is, by the nearest sample of the centre line.
float DistanciaEnCarretera(const CamaraRepeticion& camara, const engine::Vec3& p) {
    // Linear search by straight-line distance, where the earlier sample wins a tie. distancias is
    // read with the index found in linea_central, so the two must run in parallel, and neither may
    // be empty, since index 0 is used unchecked.
    std::size_t mejor = 0;
    for (std::size_t i = 1; i < camara.linea_central.size(); ++i) {
        if (glm::length(camara.linea_central[i] - p) <
            glm::length(camara.linea_central[mejor] - p)) {
            mejor = i;
        }
    }
    return camara.distancias[mejor];
}

// The camera looks at the car.
bool MiraAlCoche(const engine::SceneObject& camara, const engine::SceneObject& coche) {
    // With both vectors of length 1 the dot product is the cosine of the angle between them, so
    // 0.99 allows about 8 degrees. The two positions must differ, because a zero vector has no
    // direction.
    return glm::dot(camara.Forward(), glm::normalize(coche.Position() - camara.Position())) > 0.99f;
}

// Each test begins in a freshly opened replay of such a run. The pointers below lead into the
// replay scene, so they hold only while it stays open; the tests of this fixture do not leave it.
class RepeticionControlesTest : public RepeticionTest {
  protected:
    // The first 50 s of the stage, then the player retires: a run long enough for every
    // control, and the retired stage's result offers its replay too.
    void SetUp() override {
        RepeticionTest::SetUp();
        sesion.runtime.GetLoader().Load(kEtapa.escena);
        sesion.host.Step();
        auto* logica = Escena().FindScript<rally::GameLogic>();
        // The run is counted from the start of the clock and not from the load, which is what lets
        // the replay's length be checked against kCorrido to within 0.5 s.
        ASSERT_TRUE(sesion.host.RunUntil([&] { return logica->crono_iniciado; }, 20.0f));
        sesion.host.RunFor(kCorrido);
        Tocar("BotonPausa");
        Tocar("BotonAbandonar");
        ASSERT_TRUE(AbiertaEscena(kEtapa.resultado, 20.0f));
        sesion.host.RunFor(kAsentarse);
        repeticion = AbrirRepeticion();
        ASSERT_NE(repeticion, nullptr);
        camara = Escena().FindScript<CamaraRepeticion>();
        coche = repeticion->CochePlayer();
        ASSERT_NE(camara, nullptr);
        ASSERT_NE(coche, nullptr);
        // A second reading of the same recording, taken straight from the recorder: the tests
        // check the car on screen against this and not against the player that moves it. front()
        // needs at least one recorded car.
        grabada = rally::PistaReproducida(rally::GrabadorCarrera::UltimaCarrera().coches.front());
        ASSERT_NEAR(repeticion->Duracion(), kCorrido, 0.5);
    }

    static constexpr float kCorrido = 50.0f;
    // What the player sees is the recorded run at the replay's time.
    float FueraDeGrabacion() const {
        // Both positions belong to the same replay time, so the distance stays near 0 at any speed
        // and after any skip.
        return glm::length(coche->Position() - grabada.En(repeticion->Tiempo()).posicion);
    }
    std::string Texto(const char* nombre) {
        return Escena().Find(nombre)->GetComponent<engine::Text>()->GetText();
    }

    ReproductorCarrera* repeticion = nullptr;
    CamaraRepeticion* camara = nullptr;
    engine::SceneObject* coche = nullptr;
    rally::PistaReproducida grabada;
};

TEST_F(RepeticionControlesTest, TracksideCamerasTakeOverOneAfterAnotherAheadOfTheCar) {
    ASSERT_EQ(camara->GetVista(), CamaraRepeticion::Vista::Pista);
    ASSERT_GT(camara->camaras_pista.size(), 10u);
    // Cameras in order of use, one entry per change: frames on 3, 3, 4, 4, 5 give {3, 4, 5}. A
    // jump back would enter a lower number and break the +1 check below.
    std::vector<int> usadas;
    // The 1500 frames are the 30 s named below, so one step is 0.02 s.
    for (int frame = 0; frame < 1500; ++frame) {
        sesion.host.Step();
        const int activa = camara->CamaraPistaActiva();
        ASSERT_GE(activa, 0);
        const auto& cam = camara->camaras_pista[static_cast<std::size_t>(activa)];
        // Both values are distances along the road, and the car may pass its camera by at most 2:
        // a camera at 120 may still be in use with the car at 122, but not at 123.
        ASSERT_GE(cam.distancia + 2.0f, DistanciaEnCarretera(*camara, coche->Position()))
            << "the camera in use is behind the car at " << repeticion->Tiempo() << " s";
        // A trackside camera stays at its post; only its direction and its zoom follow the car.
        ASSERT_LT(glm::length(camara->Object().Position() - cam.posicion), 1e-3f);
        ASSERT_TRUE(MiraAlCoche(camara->Object(), *coche));
        // Far off, the camera zooms in on the car; close by, it takes in the scene.
        const float lejos = glm::length(coche->Position() - cam.posicion);
        const float campo = camara->GetComponent<engine::Camera>()->FieldOfView();
        // Between 15 m and 60 m the field of view is left unchecked, as it may take values between
        // the two limits there.
        if (lejos > 60.0f) {
            ASSERT_LT(campo, 15.0f) << lejos << " m away";
        } else if (lejos < 15.0f) {
            ASSERT_GT(campo, 40.0f) << lejos << " m away";
        }
        if (usadas.empty() || usadas.back() != activa) {
            usadas.push_back(activa);
        }
    }
    ASSERT_GE(usadas.size(), 4u) << "30 s of the stage passed fewer than four cameras";
    for (std::size_t i = 1; i < usadas.size(); ++i) {
        EXPECT_EQ(usadas[i], usadas[i - 1] + 1) << "each camera gives way to the next ahead";
    }
    EXPECT_LT(FueraDeGrabacion(), 0.01f);
}

TEST_F(RepeticionControlesTest, SpeedPauseAndSkipMoveTheRecordedRunAsThePlayerAsks) {
    sesion.host.RunFor(20.0f);
    // A second at normal speed, then a second at four times: the car covers the run's next
    // four seconds, as recorded.
    double antes = repeticion->Tiempo();
    sesion.host.RunFor(1.0f);
    // Kept as measured, so that the check at four times compares with what a second of frames
    // really gave and not with an ideal 1.0.
    const double a_1x = repeticion->Tiempo() - antes;
    EXPECT_NEAR(a_1x, 1.0, 0.03);
    // Two presses climb from 1x through 2x to 4x, which is also the top: the first Paso below
    // presses Up once more and expects 4x again.
    Pulsar(engine::Key::Up);
    Pulsar(engine::Key::Up);
    ASSERT_FLOAT_EQ(repeticion->Velocidad(), 4.0f);
    EXPECT_EQ(Texto("TextoRepeticionVelocidad"), "4x");
    antes = repeticion->Tiempo();
    const engine::Vec3 desde = coche->Position();
    sesion.host.RunFor(1.0f);
    EXPECT_NEAR(repeticion->Tiempo() - antes, 4.0 * a_1x, 0.1);
    const float recorrido = glm::length(coche->Position() - desde);
    // Both lengths are straight lines from desde, so a bend in the road shortens them alike.
    const float grabado = glm::length(grabada.En(repeticion->Tiempo()).posicion - desde);
    EXPECT_NEAR(recorrido, grabado, 0.01f);
    // 60 m in four seconds is 15 m/s. Without this a car that hardly moved could agree with the
    // recording and pass.
    EXPECT_GT(recorrido, 60.0f) << "four seconds of a stage at speed";
    EXPECT_LT(FueraDeGrabacion(), 0.01f);

    // Down the speeds to a quarter, and no further.
    struct Paso {
        engine::Key tecla;
        float velocidad;
        const char* texto;
    };
    // The order matters, since each press starts from the speed the last one left. The first and
    // the last entry press beyond an end and expect no change. The loop leaves the replay at
    // 0.25x, which the check after the pause counts on.
    for (const Paso& paso :
         {Paso{engine::Key::Up, 4.0f, "4x"}, Paso{engine::Key::Down, 2.0f, "2x"},
          Paso{engine::Key::Down, 1.0f, "1x"}, Paso{engine::Key::Down, 0.5f, "0,50x"},
          Paso{engine::Key::Down, 0.25f, "0,25x"}, Paso{engine::Key::Down, 0.25f, "0,25x"}}) {
        Pulsar(paso.tecla);
        EXPECT_FLOAT_EQ(repeticion->Velocidad(), paso.velocidad) << paso.texto;
        EXPECT_EQ(Texto("TextoRepeticionVelocidad"), paso.texto);
    }

    // Paused, the picture and the sound hold; play goes on from there.
    Tocar("BotonRepeticionPausa");
    ASSERT_TRUE(repeticion->Pausado());
    EXPECT_EQ(Texto("BotonRepeticionPausa_Texto"), "Seguir");
    const double parado = repeticion->Tiempo();
    const engine::Vec3 quieto = coche->Position();
    sesion.host.RunFor(2.0f);
    // Compared exactly and not with a tolerance: while paused, the time must not move at all.
    EXPECT_EQ(repeticion->Tiempo(), parado);
    EXPECT_EQ(coche->Position(), quieto);
    auto* motor = coche->GetComponent<rally::ControlSonidosPlayer>()->sonido_motor;
    EXPECT_TRUE(motor->Mute()) << "a paused replay goes on sounding";
    Pulsar(engine::Key::Space);
    EXPECT_FALSE(repeticion->Pausado());
    EXPECT_FALSE(motor->Mute());
    sesion.host.RunFor(1.0f);
    // Pausing keeps the speed, still 0.25x, so one second of frames adds 0.25 s of the run. The
    // two frames of the key press add at most 0.01 s more, within the tolerance.
    EXPECT_NEAR(repeticion->Tiempo() - parado, 0.25, 0.02);

    // Skips of ten seconds each way (paused, to the frame), and never past the ends.
    Pulsar(engine::Key::Space);
    // The replay stands near 26 s here, so one skip forward reaches about 36 s and two back about
    // 16 s. Both lie inside the 50 s run, so neither end cuts a skip short.
    antes = repeticion->Tiempo();
    Pulsar(engine::Key::Right);
    EXPECT_NEAR(repeticion->Tiempo() - antes, 10.0, 1e-6);
    EXPECT_LT(FueraDeGrabacion(), 0.01f);
    // Back by the button on screen, after going forward by key, so both ways of skipping are used.
    Tocar("BotonRepeticionSaltarAtras");
    Tocar("BotonRepeticionSaltarAtras");
    EXPECT_NEAR(repeticion->Tiempo() - antes, -10.0, 1e-6);
    Pulsar(engine::Key::Space);
    ASSERT_FALSE(repeticion->Pausado());
    // Twenty skips ask for 200 s of a 50 s run. The time must stop exactly at Duracion(), and the
    // replay, just seen running, must pause itself there.
    for (int i = 0; i < 20; ++i) {
        Pulsar(engine::Key::Right);
    }
    EXPECT_EQ(repeticion->Tiempo(), repeticion->Duracion());
    EXPECT_TRUE(repeticion->Pausado()) << "the end of the run holds";
}

TEST_F(RepeticionControlesTest, TheEngineSoundFollowsTheReplayedCar) {
    auto* sonidos = coche->GetComponent<rally::ControlSonidosPlayer>();
    ASSERT_NE(sonidos, nullptr);
    ASSERT_NE(sonidos->sonido_motor, nullptr);
    // As a descendant of the car, the sound source moves along with it.
    EXPECT_TRUE(sonidos->sonido_motor->Object().IsDescendantOf(*coche));
    sesion.host.RunFor(2.0f);
    EXPECT_TRUE(sonidos->sonido_motor->IsPlaying());
    // The pitch is the recorded engine speed's, wherever the replay stands (paused, so that
    // the sound has heard the last pose).
    Pulsar(engine::Key::Space);
    std::vector<float> tonos;
    // From about 2 s the three skips land near 12, 22 and 32 s, all within the run.
    for (int salto = 0; salto < 3; ++salto) {
        Pulsar(engine::Key::Right);
        sesion.host.Step();
        const float rpm = grabada.En(repeticion->Tiempo()).rpm;
        // The expected pitch is worked out from the recording: with a divisor of 3000, say, 4500
        // rpm would give 1.5, then held between min_pitch and max_pitch.
        const float esperado =
            std::clamp(rpm / sonidos->divisor_pitch, sonidos->min_pitch, sonidos->max_pitch);
        EXPECT_NEAR(sonidos->sonido_motor->Pitch(), esperado, 1e-3f) << repeticion->Tiempo();
        tonos.push_back(sonidos->sonido_motor->Pitch());
    }
    // The pitch has to vary between the three points; otherwise a sound resting on one of its
    // limits could match each time without following the engine.
    EXPECT_GT(*std::max_element(tonos.begin(), tonos.end()) -
                  *std::min_element(tonos.begin(), tonos.end()),
              0.05f);
}

TEST_F(RepeticionControlesTest, TheCameraButtonGoesToTheChaseViewThenToAnOrbitTheDragTurns) {
    sesion.host.RunFor(15.0f);
    Tocar("BotonRepeticionCamara");
    ASSERT_EQ(camara->GetVista(), CamaraRepeticion::Vista::Persecucion);
    EXPECT_EQ(Texto("BotonRepeticionCamara_Texto"), "Persecución");
    sesion.host.Step();
    // Runs from the camera to the car. Its vertical part is dropped for the direction check,
    // because the camera's height alone would lower the dot product; 0.9 allows about 26 degrees.
    const engine::Vec3 detras = coche->Position() - camara->Object().Position();
    EXPECT_GT(glm::dot(glm::normalize(engine::Vec3(detras.x, 0.0f, detras.z)), coche->Forward()),
              0.9f)
        << "the chase camera is behind the car";
    // The camera sits some way back and some way up, the two sides of a right triangle: 6 back and
    // 2.5 up would put it 6.5 from the car.
    EXPECT_NEAR(glm::length(detras),
                std::hypot(camara->distancia_persecucion, camara->altura_persecucion), 0.2f);
    EXPECT_TRUE(MiraAlCoche(camara->Object(), *coche));

    Pulsar(engine::Key::C);
    ASSERT_EQ(camara->GetVista(), CamaraRepeticion::Vista::Orbita);
    // Paused so that the car stands still and only the drag can change the bearing measured below.
    Pulsar(engine::Key::Space);
    // Bearing of the camera around the car on the ground plane, in degrees from -180 to 180: 0
    // towards +z and 90 towards +x.
    auto rumbo = [&] {
        const engine::Vec3 d = camara->Object().Position() - coche->Position();
        return std::atan2(d.x, d.z) * engine::math::kRadToDeg;
    };
    const float antes = rumbo();
    // A finger dragged 150 pixels across the middle of the screen.
    const engine::Vec2 centro =
        Escena().Find("ArrastreRepeticion")->GetComponent<engine::UiRect>()->ScreenCenter();
    engine::Input::InjectTouchDown(2, centro);
    sesion.host.Step();
    // Five moves of 30 pixels, a frame each, so the screen sees a finger travelling. The lift
    // comes at the same 150 pixels and adds no turn.
    for (int paso = 1; paso <= 5; ++paso) {
        engine::Input::InjectTouchMove(2, centro + engine::Vec2(30.0f * paso, 0.0f));
        sesion.host.Step();
    }
    engine::Input::InjectTouchUp(2, centro + engine::Vec2(150.0f, 0.0f));
    sesion.host.Step();
    // remainder folds the difference into -180 to 180, so going from 170 to -170 counts as a turn
    // of 20 and not -340. It also means the expected turn has to stay below 180.
    EXPECT_NEAR(std::remainder(rumbo() - antes, 360.0f), 150.0f * camara->grados_por_pixel, 1.0f);
    EXPECT_NEAR(glm::length(camara->Object().Position() - coche->Position()), camara->radio_orbita,
                0.01f);
    EXPECT_TRUE(MiraAlCoche(camara->Object(), *coche));
    // A third change closes the circle and returns to the trackside view.
    Tocar("BotonRepeticionCamara");
    EXPECT_EQ(camara->GetVista(), CamaraRepeticion::Vista::Pista);
}

}  // namespace

namespace {

// Opened with no race run (a scene name typed on the command line): one line says there is
// nothing to play, the screen stands empty and its back button leads to the main menu.
TEST_F(RepeticionTest, WithNoRaceRecordedTheReplaySaysSoOnceAndBackGoesToTheMainMenu) {
    // The recording outlives the session that made it, so this case can be seen only in a process
    // where no race has been kept yet.
    if (rally::Repeticion::Disponible()) {
        GTEST_SKIP() << "a race of an earlier test in this process is still kept";
    }
    std::vector<std::string> avisos;
    // Info lines are left out, and exactly one other line is expected, so an unrelated warning
    // during the load would fail the test too.
    const int oyente = engine::Log::AddListener([&](engine::LogLevel nivel, const std::string& m) {
        if (nivel != engine::LogLevel::Info) {
            avisos.emplace_back(m);
        }
    });
    sesion.runtime.GetLoader().Load(rally::nombres::kEscenaRepeticion);
    sesion.host.RunFor(1.0f);
    // The listener writes to avisos, a local, so it has to be removed before the test ends. It has
    // listened for a whole second of frames, enough to catch a warning repeated in each of them.
    engine::Log::RemoveListener(oyente);
    auto* repeticion = Escena().FindScript<ReproductorCarrera>();
    ASSERT_NE(repeticion, nullptr);
    EXPECT_EQ(repeticion->Coches(), 0);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("nothing to play back"), std::string::npos) << avisos[0];
    // The controls must cope with having no car to move: neither the skip nor the change of camera
    // may shift the time from 0.
    Pulsar(engine::Key::Right);
    Tocar("BotonRepeticionCamara");
    EXPECT_EQ(repeticion->Tiempo(), 0.0);
    Tocar("BotonRepeticionAtras");
    EXPECT_TRUE(AbiertaEscena(rally::nombres::kEscenaMenuPrincipal, 3.0f));
}

}  // namespace
