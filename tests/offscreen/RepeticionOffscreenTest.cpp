/*
 * Races a stage with the autopilot in an off-screen window, visits both result screens, then opens
 * the replay and proves by comparing pixels that the replayed car is in the picture. The fixture
 * owns the preferences store, the runtime and the window, and its single test takes them through
 * those scenes in that order. Long stretches pass `false` to Step; each picture is captured
 * straight after a Step without it. The pixel comparison needs two captures of one paused moment,
 * with and without the car.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "content/Content.h"
#include "content/cars/PilotoAutomaticoCarrera.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/replay/CamaraRepeticion.h"
#include "game/replay/ReproductorCarrera.h"
#include "game/state/VariablesGlobales.h"
#include "tests/offscreen/OffscreenGame.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";

// How many pixels of the middle third of the screen differ between two pictures.
int DistintosEnElCentro(const engine::Screenshot& a, const engine::Screenshot& b) {
    int distintos = 0;
    // Integer division sets the bounds: at 1280x720 this covers rows 240 to 479 and columns 426 to
    // 852. Both pictures are read at the same coordinates, so they must be the same size.
    for (int y = a.Height() / 3; y < 2 * a.Height() / 3; ++y) {
        for (int x = a.Width() / 3; x < 2 * a.Width() / 3; ++x) {
            const engine::Color p = a.Pixel(x, y);
            const engine::Color q = b.Pixel(x, y);
            // The three channel differences are summed: 0.03 in each makes 0.09 and is ignored,
            // 0.04 in each makes 0.12 and counts.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) {
                ++distintos;
            }
        }
    }
    return distintos;
}

// The button can be pressed all over: every point of it, a little inside its edges, is the
// button's own and on the screen.
void ComprobarAlAlcance(engine::Scene& scene, const char* nombre, engine::Vec2 pantalla) {
    const engine::SceneObject* boton = scene.Find(nombre);
    // A failed ASSERT leaves only this helper; the calling test goes on to its next button.
    ASSERT_NE(boton, nullptr) << nombre << " is not shown";
    const auto esquinas = boton->GetComponent<engine::UiRect>()->ScreenCorners();
    const engine::Vec2 centro = boton->GetComponent<engine::UiRect>()->ScreenCenter();
    auto& ui = scene.System<engine::UiSystem>();
    for (const engine::Vec2& esquina : esquinas) {
        // Each probe lies nine tenths of the way from the centre to a corner, so a neighbour that
        // merely touches the edge is not hit.
        const engine::Vec2 punto = centro + 0.9f * (esquina - centro);
        EXPECT_TRUE(punto.x > 0.0f && punto.x < pantalla.x && punto.y > 0.0f &&
                    punto.y < pantalla.y)
            << nombre << " is off the screen";
        const engine::UiRect* encima = ui.PointerTargetAt(punto);
        EXPECT_EQ(encima != nullptr ? &encima->Object() : nullptr, boton)
            << (encima != nullptr ? encima->Object().Name() : "nothing") << " lies over " << nombre;
    }
}

// A stage raced by the autopilot, then its replay from a trackside camera.
class RepeticionOffscreenTest : public ::testing::TestWithParam<Pantalla> {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        // These are static and outlive a test, so they are set again for each screen size.
        rally::VariablesGlobales::coche_seleccionado = 0;
        rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
        host = OpenOffscreenGame(runtime, GetParam().ancho, GetParam().alto);
        if (!host) {
            // Skipping here keeps the test body from running, but TearDown still runs, with a null
            // host.
            GTEST_SKIP() << "no off-screen OpenGL 3.3 context on this machine";
        }
    }
    void TearDown() override {
        // The host goes while the store is still active; the active pointer is then cleared before
        // the store itself is destroyed with the fixture.
        host.reset();
        engine::PreferencesStore::SetActive(nullptr);
    }

    // The next frame drawn, kept in screenshots/.
    engine::Screenshot Foto(const std::string& nombre) {
        // The size in the file name keeps the two parameter sets from overwriting each other. A
        // failed save is reported, yet the picture is still returned.
        host->Step(kFrame);
        engine::Screenshot shot = host->Capture();
        EXPECT_TRUE(shot.Save(std::filesystem::current_path() / "screenshots" /
                              (nombre + "_" + std::to_string(GetParam().ancho) + "x" +
                               std::to_string(GetParam().alto) + ".png")));
        return shot;
    }

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    std::unique_ptr<engine::WindowHost> host;
};

TEST_P(RepeticionOffscreenTest, TheReplayShowsTheCarFromATracksideCamera) {
    engine::Random::Seed(1);
    runtime.GetLoader().Load(kEtapa);
    host->Step(kFrame, false);
    content::ConducirConPilotoAutomatico(runtime.ActiveScene());
    auto* logica = runtime.ActiveScene().FindScript<rally::GameLogic>();
    // At most 300 simulated seconds, about 15,000 steps; the assertion below tells a finished race
    // from one that ran out of time.
    for (float t = 0.0f; t < 300.0f && !logica->GetFinalCarrera(); t += kFrame) {
        host->Step(kFrame, false);
    }
    ASSERT_TRUE(logica->GetFinalCarrera());
    const engine::Vec2 pantalla{static_cast<float>(GetParam().ancho),
                                static_cast<float>(GetParam().alto)};
    // Both result screens offer the replay, beside what they already show.
    for (const char* resultado :
         {"ESCENA_RESULTADO_ETAPA_RALLY", "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS"}) {
        runtime.GetLoader().Load(resultado);
        for (int n = 0; n < 100; ++n) {
            host->Step(kFrame, false);
        }
        Foto(resultado);
        ComprobarAlAlcance(runtime.ActiveScene(), "BotonRepeticion", pantalla);
    }
    runtime.GetLoader().Load(rally::nombres::kEscenaRepeticion);
    host->Step(kFrame, false);
    engine::Scene& scene = runtime.ActiveScene();
    auto* repeticion = scene.FindScript<rally::ReproductorCarrera>();
    auto* camara = scene.FindScript<rally::CamaraRepeticion>();
    ASSERT_NE(repeticion, nullptr);
    repeticion->BotonSaltar(30.0f);
    for (int n = 0; n < 50; ++n) {
        host->Step(kFrame, false);
    }
    ASSERT_GE(camara->CamaraPistaActiva(), 0);
    const engine::Screenshot con_coche = Foto("repeticion");
    for (const char* boton :
         {"BotonRepeticionAtras", "BotonRepeticionSaltarAtras", "BotonRepeticionPausa",
          "BotonRepeticionSaltarAdelante", "BotonRepeticionMasLento", "BotonRepeticionMasRapido",
          "BotonRepeticionCamara"}) {
        ComprobarAlAlcance(scene, boton, pantalla);
    }
    // The same frame without the car: the camera looks at the car, so the car is what differs.
    repeticion->BotonPausa();
    repeticion->CochePlayer()->SetActive(false);
    host->Step(kFrame);
    const engine::Screenshot sin_coche = host->Capture();
    const int pixeles = con_coche.Width() * con_coche.Height();
    // The threshold is a share of the whole picture, though only the middle is counted: more than
    // 460 pixels at 1280x720 and more than 1,263 at 2340x1080.
    EXPECT_GT(DistintosEnElCentro(con_coche, sin_coche), pixeles / 2000)
        << "the replayed car is not in the trackside camera's picture";
}

INSTANTIATE_TEST_SUITE_P(Pantallas, RepeticionOffscreenTest,
                         ::testing::Values(Pantalla{1280, 720}, Pantalla{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.ancho) + "x" +
                                    std::to_string(info.param.alto);
                         });

}  // namespace
