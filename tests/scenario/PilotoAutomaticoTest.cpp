/*
 * Lets the autopilot drive the test road without a window and judges it by how near the car stays
 * to the centre line. The autopilot switch is turned on before the scene is loaded and off again
 * at the end, since it is not tied to the runtime that a test creates. One test measures three
 * laps, and the other repeats a shorter drive with two saved control schemes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/Content.h"
#include "content/cars/EscenaPruebaCoche.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/names/Nombres.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"
#include "tests/support/NombreImpreso.h"

namespace {

// Distance on the ground from p to the nearest point of the centre line; height is left out, so a
// jump does not count as leaving the road. It measures to the points and not to the segments
// between them, so the result is never less than the distance to the line itself.
float DistanciaALinea(const engine::Vec3& p) {
    float menor = 1e9f;
    for (const engine::Vec3& q : content::LineaCentralPrueba()) {
        menor = std::min(menor, std::hypot(p.x - q.x, p.z - q.z));
    }
    return menor;
}

TEST(PilotoAutomaticoTest, DrivesThreeLapsOfTheTestRoadWithoutLeavingIt) {
    const rally_test::EstadoLimpio estado;
    rally::VariablesGlobales::coche_seleccionado = 0;
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, 0.02f);
    content::RegisterContent(runtime);
    content::SetPilotoAutomatico(true);
    runtime.GetLoader().Load(content::kEscenaPruebaCoche);
    host.Step();
    engine::Scene& scene = runtime.ActiveScene();
    auto* piloto = scene.FindScript<rally::PilotoAutomatico>();
    ASSERT_NE(piloto, nullptr);
    engine::SceneObject* coche = scene.FindWithTag("Player");
    ASSERT_NE(coche, nullptr);
    const int puntos = static_cast<int>(content::LineaCentralPrueba().size());
    int vueltas = 0;
    int anterior = 0;
    int fuera = 0;
    int frames = 0;
    float mayor = 0.0f;
    float recorrido = 0.0f;
    engine::Vec3 ultima = coche->Position();
    // The frame limit, 50 * 600 steps of 0.02 s or 600 s of driving, ends the loop when the car is
    // stuck; the lap count then fails.
    while (vueltas < 3 && frames < 50 * 600) {
        host.Step();
        ++frames;
        const int indice = piloto->IndiceActual();
        // A lap ends when the index falls by more than half the points. With 400 points, 398 to 2
        // counts, as 2 is below 198, while slipping from 200 to 195 does not.
        if (indice < anterior - puntos / 2) {
            ++vueltas;
        }
        anterior = indice;
        if (frames % 5 == 0) {
            const float d = DistanciaALinea(coche->Position());
            mayor = std::max(mayor, d);
            // Each check stands for five frames, which keeps fuera comparable with frames.
            fuera += d > content::kAnchoCarreteraPrueba / 2.0f ? 5 : 0;
        }
        recorrido += glm::length(coche->Position() - ultima);
        ultima = coche->Position();
    }
    const float segundos = static_cast<float>(frames) * 0.02f;
    std::printf("3 laps: %.1f s, %.0f m, %.1f m/s average, %.1f%% off the road, %.1f m at most\n",
                segundos, recorrido, recorrido / segundos, 100.0f * fuera / frames, mayor);
    EXPECT_EQ(vueltas, 3);
    EXPECT_LT(static_cast<float>(fuera) / static_cast<float>(frames), 0.02f);
    EXPECT_LT(mayor, 12.0f);
    EXPECT_GT(recorrido / segundos, 20.0f);
    EXPECT_GT(coche->Up().y, 0.9f);
    content::SetPilotoAutomatico(false);
}

}  // namespace

namespace {

// The steering wheel's halves, and the buttons instead of tilt.
class EsquemaPilotoTest : public rally_test::JuegoTestConParametro<int> {};

TEST_P(EsquemaPilotoTest, DrivesInEverySchemeWithoutChangingTheSavedOne) {
    rally::VariablesGlobales::SetControlSeleccionadoGuardado(
        static_cast<rally::EsquemaControl>(GetParam()));
    engine::Runtime runtime;
    engine::HeadlessHost host(runtime, 0.02f);
    content::RegisterContent(runtime);
    content::SetPilotoAutomatico(true);
    runtime.GetLoader().Load(content::kEscenaPruebaCoche);
    host.RunFor(40.0f);
    engine::SceneObject* coche = runtime.ActiveScene().FindWithTag("Player");
    EXPECT_LT(DistanciaALinea(coche->Position()), content::kAnchoCarreteraPrueba / 2.0f);
    // A car that never moved could also be near the line, so it must have got well away from the
    // first point too.
    EXPECT_GT(glm::length(coche->Position() - content::LineaCentralPrueba()[0]), 200.0f);
    EXPECT_EQ(static_cast<int>(rally::VariablesGlobales::GetControlSeleccionadoGuardado()),
              GetParam());
    content::SetPilotoAutomatico(false);
}

INSTANTIATE_TEST_SUITE_P(Esquemas, EsquemaPilotoTest, ::testing::Values(1, 2),
                         rally_test::NombreImpreso());

}  // namespace
