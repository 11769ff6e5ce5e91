/*
 * Covers the menu shell: delayed scene changes, pausing, the sound and colour helpers, the
 * repeating wait, and the music and camera that carry over from one scene to the next. ShellTest
 * registers small scenes that log their names in loads and put a fresh Boton in place. A test
 * queues a press, and the next host step lets Tick start the sequence made by
 * Herramientas::CargarEscena. Herramientas::cargando_escena is shared by all scenes, so it has to
 * be false again once a change has happened or been dropped. MusicTest reuses the fixture with
 * scenes of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneScript.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/PreferencesStore.h"
#include "game/shell/Corrutina.h"
#include "game/shell/EstablecerLayer.h"
#include "game/shell/Herramientas.h"
#include "game/shell/MantenerRotacionPosicionEntreEscenas.h"
#include "game/shell/MusicaFondo.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"

namespace {

using engine::Scene;
using rally::Herramientas;

// A menu screen with a button script that asks for scene changes in its frame, as a tap does.
class Boton : public engine::SceneScript {
  public:
    // Only queues the press. Nothing starts until the next Tick, so a test must step the host
    // after calling this.
    void Pulsar(const std::string& escena, float retardo) {
        pulsaciones.push_back({escena, retardo});
    }
    void Tick() override {
        for (const auto& [escena, retardo] : pulsaciones) {
            StartSequence(Herramientas::CargarEscena(escena, retardo));
        }
        // Without this, each later frame would start the same changes again.
        pulsaciones.clear();
    }

  private:
    std::vector<std::pair<std::string, float>> pulsaciones;
};

class ShellTest : public rally_test::JuegoTest {
  protected:
    void SetUp() override {
        for (const char* name : {"MENU", "A", "B"}) {
            // The name is captured by value because the loop variable changes on each pass. The
            // builder runs again at every load, which adds to loads and points boton at the new
            // scene's script; scenes registered by a test itself leave boton as it was.
            runtime.GetLoader().Register(name, [this, name](Scene& scene) {
                loads.push_back(name);
                boton = &scene.CreateObject(std::string("boton_") + name).AddScript<Boton>();
            });
        }
        runtime.GetLoader().Load("MENU");
        host.Step();
    }

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
    std::vector<std::string> loads;
    Boton* boton = nullptr;
};

TEST_F(ShellTest, DoubleTapWithinTheDelayChangesSceneOnce) {
    boton->Pulsar("A", 0.3f);
    host.Step();
    host.Step();
    // The first press waits 0.3 s, or 15 frames, so this one arrives while that change is still
    // pending and is ignored. The run of 1 s would be long enough for B to load too if it had been
    // accepted.
    boton->Pulsar("B", 0.3f);
    host.RunFor(1.0f);
    EXPECT_EQ(loads, (std::vector<std::string>{"MENU", "A"}));
    EXPECT_FALSE(Herramientas::cargando_escena);
}

TEST_F(ShellTest, DelayZeroLoadsOnTheNextFrame) {
    boton->Pulsar("A", 0.0f);
    host.Step();
    // The frame that starts the sequence still ends in the old scene, even with no delay; the
    // change shows after the second step.
    EXPECT_EQ(runtime.ActiveScene().Name(), "MENU");
    host.Step();
    EXPECT_EQ(runtime.ActiveScene().Name(), "A");
}

TEST_F(ShellTest, DelayedChangeHeldByPauseAndDroppedChangeDoesNotBlockLaterOnes) {
    boton->Pulsar("A", 1.0f);
    host.Step();
    Herramientas::PararTiempoEscena();
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    // Five times the delay of the pending change, so a wait that went on counting during the pause
    // would have loaded A.
    host.RunFor(5.0f);
    EXPECT_EQ(runtime.ActiveScene().Name(), "MENU") << "a paused game does not change scene";
    Herramientas::ActivarTiempoEscena();
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);

    // A direct load replaces the scene before the pending change happens: the change is gone
    // with its script, and must not block the next one.
    runtime.GetLoader().Load("B");
    host.Step();
    EXPECT_FALSE(Herramientas::cargando_escena);
    // If the dropped change had left the flag raised, this press would be ignored as a second tap
    // and the scene would stay B.
    boton->Pulsar("A", 0.0f);
    host.Step();
    host.Step();
    EXPECT_EQ(runtime.ActiveScene().Name(), "A");
}

TEST(HerramientasTest, ModificarAlphaGUIReplacesOnlyTheAlpha) {
    const engine::Color red = Herramientas::ModificarAlphaGUI({1, 0, 0, 1}, 0.25f);
    EXPECT_EQ(red, (engine::Color{1, 0, 0, 0.25f}));
    // The result is also left in the shared color_aux, not only returned.
    EXPECT_EQ(Herramientas::color_aux, red);
}

TEST(HerramientasTest, ActivarSonidoPlaysTheClipOnceWithoutCuttingTheSource) {
    engine::Runtime runtime;
    auto& source = runtime.ActiveScene().CreateObject("s").AddComponent<engine::AudioSource>();
    source.SetClip(std::make_shared<engine::AudioClip>("c", std::vector<std::int16_t>(100), 100));
    source.Play();
    Herramientas::ActivarSonido(&source);
    EXPECT_TRUE(source.IsPlaying());
    // The sound is queued as a one-shot beside the clip already playing, which is why the source
    // goes on.
    EXPECT_EQ(source.TakeOneShots().size(), 1u);
    // A null source must be accepted; the test only needs the call to return.
    Herramientas::ActivarSonido(nullptr);
}

TEST(CorrutinaTest, FiresWhenTheSumExceedsTheWaitAndStartsAgain) {
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, 0.1f);
    rally::Corrutina espera;
    std::vector<bool> fired;
    for (int i = 0; i < 7; ++i) {
        // The step comes before the question, so each call to Esperar finds one new frame of 0.1
        // s. The seventh call is the first frame of a third round and gives false.
        host.Step();
        fired.push_back(espera.Esperar(0.25f));
    }
    // 0.1, 0.2, 0.3 > 0.25 fires; then 0.1, 0.2, 0.3 fires again.
    EXPECT_EQ(fired, (std::vector<bool>{false, false, true, false, false, true, false}));
}

class MusicTest : public ShellTest {
  protected:
    // Used as the builder of MENU_PRINCIPAL, so each load of that menu creates another music
    // object.
    static void AddMusic(Scene& scene) {
        engine::SceneObject& music = scene.CreateObject("MusicaFondo");
        music.SetTag(rally::MusicaFondo::kTag);
        music.AddScript<rally::MusicaFondo>().sound_clip =
            std::make_shared<engine::AudioClip>("m", std::vector<std::int16_t>(22050 * 8), 22050);
    }
};

TEST_F(MusicTest, ReEnteringAMenuKeepsOneUninterruptedMusicObject) {
    runtime.GetLoader().Register("MENU_PRINCIPAL", AddMusic);
    // This scene creates nothing, so a music object found in it must have survived the load.
    runtime.GetLoader().Register("CARRERA", [](Scene&) {});
    runtime.GetLoader().Load("MENU_PRINCIPAL");
    host.RunFor(1.0f);
    // Searches the active scene afresh at each call, since a load changes which scene that is.
    auto sources = [&] {
        std::vector<engine::AudioSource*> found;
        for (engine::SceneObject* o :
             runtime.ActiveScene().FindAllWithTag(rally::MusicaFondo::kTag)) {
            found.push_back(o->GetComponent<engine::AudioSource>());
        }
        return found;
    };
    ASSERT_EQ(sources().size(), 1u);
    engine::AudioSource* first = sources()[0];
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
    // Kept for the last check: a position beyond this one means that the clip went on and did not
    // start over.
    const float before = first->Time();
    EXPECT_GT(before, 0.5f);

    rally::VariablesGlobales::reproducir_musica_menus = false;
    runtime.GetLoader().Load("CARRERA");
    host.RunFor(0.5f);
    ASSERT_EQ(sources().size(), 1u);
    EXPECT_TRUE(sources()[0]->Mute()) << "the music is silent during races";

    rally::VariablesGlobales::reproducir_musica_menus = true;
    runtime.GetLoader().Load("MENU_PRINCIPAL");
    host.RunFor(0.5f);
    // The menu's builder has just made a second music object. One source, and the same pointer as
    // before, shows that the newcomer was the one removed.
    ASSERT_EQ(sources().size(), 1u);
    EXPECT_EQ(sources()[0], first) << "the first music object keeps playing";
    EXPECT_FALSE(first->Mute());
    EXPECT_GT(first->Time(), before) << "the music was not restarted";
}

TEST_F(ShellTest, EstablecerLayerMovesDirectChildrenOnlyToLayer8) {
    engine::SceneObject& root = runtime.ActiveScene().CreateObject("coche");
    engine::SceneObject& child = runtime.ActiveScene().CreateObject("carroceria", &root);
    engine::SceneObject& grandchild = runtime.ActiveScene().CreateObject("rueda", &child);
    root.AddScript<rally::EstablecerLayer>();
    host.Step();
    // The script sits on root, which keeps layer 0 itself, and it does not descend past the first
    // level: the grandchild keeps 0 too.
    EXPECT_EQ(root.Layer(), 0);
    EXPECT_EQ(child.Layer(), 8);
    EXPECT_EQ(grandchild.Layer(), 0);
}

TEST_F(ShellTest, MenuCameraCarriesItsPoseToTheNextMenuScene) {
    auto camera_scene = [](Scene& scene) {
        engine::SceneObject& camera = scene.CreateObject("CamaraMenus");
        // A position that neither menu should end up with, so the checks below prove that the
        // script replaced it: with (0, 11, 0) in the first menu and with the carried pose in the
        // second.
        camera.SetPosition({50, 50, 50});
        camera.AddScript<rally::MantenerRotacionPosicionEntreEscenas>();
    };
    runtime.GetLoader().Register("MENU_1", camera_scene);
    runtime.GetLoader().Register("MENU_2", camera_scene);
    runtime.GetLoader().Load("MENU_1");
    host.Step();
    engine::SceneObject* camera = runtime.ActiveScene().Find("CamaraMenus");
    EXPECT_EQ(camera->Position(), engine::Vec3(0, 11, 0)) << "the first menu starts at (0, 11, 0)";
    camera->SetPosition({3, 12, -4});
    camera->SetRotation(engine::math::Euler(0, 30, 0));
    // Gives the script a frame with the new pose before the load replaces the scene.
    host.Step();
    runtime.GetLoader().Load("MENU_2");
    host.Step();
    // The second scene built its own camera, so the pointer has to be looked up again.
    camera = runtime.ActiveScene().Find("CamaraMenus");
    EXPECT_EQ(camera->Position(), engine::Vec3(3, 12, -4));
    EXPECT_NEAR(camera->EulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
