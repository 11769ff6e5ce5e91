/*
 * Plays a stage against a made-up ghost at two window sizes, saves pictures of it and checks the
 * ghost's model and the split panel. The stage is loaded twice: first to read the car's starting
 * pose, from which the ghost's run is computed and saved, then again to race against it. The ghost
 * must therefore be stored before the second load, and the autopilot is put on the scene that this
 * load makes.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/Text.h"
#include "game/replay/CarreraGrabada.h"
#include "game/replay/CocheFantasma.h"
#include "game/replay/FantasmasGuardados.h"
#include "game/replay/PistaGrabada.h"
#include "game/replay/TiemposParciales.h"
#include "game/state/VariablesGlobales.h"
#include "tests/offscreen/OffscreenGame.h"
#include "tests/support/EstadoLimpio.h"

namespace {

constexpr float kFrame = 0.02f;
// Used for both loads and written into the ghost, so that the ghost belongs to the stage being
// raced.
constexpr const char* kEtapa = "RALLY_0_ETAPA_1_GRAN_BRETANA";

// The race screen with a ghost: 3 m to the right of the car's line and a little faster at the
// start, with splits far quicker than any car's, so that the split shows the ghost's lead.
class FantasmaOffscreenTest : public OffscreenGameTestConParametro<Pantalla> {
  protected:
    // Car and category are globals, set before any stage loads so that both loads run with the
    // same ones.
    void SetUp() override {
        rally::VariablesGlobales::coche_seleccionado = 0;
        rally::VariablesGlobales::categoria_seleccionada = rally::Categoria::A3;
        OpenWindow(GetParam().ancho, GetParam().alto);
    }

    void GuardarFantasmaJuntoAlCoche() {
        runtime.GetLoader().Load(kEtapa);
        host->Step(kFrame, false);
        const engine::SceneObject* coche = runtime.ActiveScene().FindWithTag("Player");
        rally::PistaGrabada pista;
        for (int n = 0; n < 1800; ++n) {
            const float t = static_cast<float>(n) / rally::PistaGrabada::kHercios;
            rally::MuestraCoche m;
            // The ghost goes at 6 m/s until t = 10 s, where both terms give 60 m, and at 3 m/s
            // after that: 12 m at 2 s, 90 m at 20 s.
            m.posicion = coche->Position() + 3.0f * coche->Right() +
                         std::min(6.0f * t, 30.0f + 3.0f * t) * coche->Forward();
            m.rotacion = coche->Rotation();
            m.giro_ruedas.fill(500.0f * t);
            pista.Anadir(m);
        }
        rally::CarreraGrabada carrera;
        carrera.fantasma = {kEtapa, 2, 60.0f, {1.0f, 2.0f}, pista.Muestras(), pista.Bytes()};
        carrera.terminada = true;
        ASSERT_TRUE(rally::FantasmasGuardados::GuardarSiMejor(carrera));
    }
    // Steps one more frame before capturing, so game time moves on by 0.02 s. The size in the file
    // name keeps the two runs from overwriting each other's pictures.
    engine::Screenshot Foto(const std::string& nombre) {
        host->Step(kFrame);
        engine::Screenshot shot = host->Capture();
        EXPECT_TRUE(shot.Save(std::filesystem::current_path() / "screenshots" /
                              (nombre + "_" + std::to_string(GetParam().ancho) + "x" +
                               std::to_string(GetParam().alto) + ".png")));
        return shot;
    }
};

TEST_P(FantasmaOffscreenTest, TheGhostDrivesBesideTheCarAndTheSplitShowsItsLead) {
    engine::Random::Seed(1);
    GuardarFantasmaJuntoAlCoche();
    runtime.GetLoader().Load(kEtapa);
    host->Step(kFrame, false);
    engine::Scene& scene = runtime.ActiveScene();
    content::ConducirConPilotoAutomatico(scene);
    // Starts at kFrame because one step has already been made since the load.
    for (float t = kFrame; t < 13.0f; t += kFrame) {
        host->Step(kFrame, false);
    }
    Foto("fantasma");
    const auto* fantasma = scene.FindScript<rally::CocheFantasma>();
    ASSERT_NE(fantasma->Modelo(), nullptr);
    EXPECT_TRUE(fantasma->Modelo()->ActiveInHierarchy());
    const float lejos =
        glm::length(fantasma->Modelo()->Position() - scene.FindWithTag("Player")->Position());
    // The ghost's line is 3 m to the side, so 2.5 holds even when the two are level; the upper
    // limit keeps it close to the car.
    EXPECT_GT(lejos, 2.5f);
    EXPECT_LT(lejos, 25.0f);

    const auto* parciales = scene.FindScript<rally::TiemposParciales>();
    // A split stays at zero until the car reaches it. The 120 s limit ends the wait if it never
    // does, and the check below then fails.
    for (float t = 0.0f; t < 120.0f && parciales->Parciales()[0] <= 0.0f; t += kFrame) {
        host->Step(kFrame, false);
    }
    ASSERT_GT(parciales->Parciales()[0], 0.0f);
    Foto("parcial");
    EXPECT_TRUE(parciales->PanelVisible());
    // Red is the colour for a car behind the ghost, whose first split is just 1 s.
    EXPECT_EQ(scene.Find("PanelParciales_Fantasma")->GetComponent<engine::Text>()->GetColor(),
              rally::TiemposParciales::kRojo);
}

INSTANTIATE_TEST_SUITE_P(Pantallas, FantasmaOffscreenTest,
                         ::testing::Values(Pantalla{1280, 720}, Pantalla{2340, 1080}),
                         [](const auto& info) {
                             // Gives names such as 1280x720, since googletest takes only letters,
                             // digits and underscores here.
                             return std::to_string(info.param.ancho) + "x" +
                                    std::to_string(info.param.alto);
                         });

}  // namespace
