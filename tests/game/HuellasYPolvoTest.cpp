/*
 * Checks what a moving car leaves behind: tyre marks, the cloud its wheels raise and the sparks of
 * a knock. The fixture steps a runtime without a display in frames of 0.02 s, and each test builds
 * bare scene objects, attaches the script under test and wires its pointers by hand. The marks
 * need frames to run between moves, while the choice of dust and the sparks are asked for directly
 * and read back with no time passing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/Impact.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/vehicle/ChispasImpacto.h"
#include "game/vehicle/HuellasNeumaticos.h"
#include "game/vehicle/PolvoSegunSuperficie.h"

namespace {

using engine::SceneObject;
using engine::TrailRenderer;
using rally::TipoSuperficie;

class HuellasYPolvoTest : public ::testing::Test {
  protected:
    engine::Scene& Scene() { return runtime.ActiveScene(); }
    // Spreads the distance over 25 moves with one frame after each, so half a second passes
    // whatever the distance: 10 m goes in steps of 0.4 m, 20 m in steps of 0.8 m. Without a frame
    // after each move the trails would see one long jump.
    void Drive(SceneObject& car, float metres) {
        for (int k = 0; k < 25; ++k) {
            car.SetPosition(car.Position() + engine::Vec3(0.0f, 0.0f, metres / 25.0f));
            host.RunFor(0.02f);
        }
    }
    // The host is built on this runtime, so the runtime is declared first: it is constructed
    // before the host and destroyed after it.
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

// A slide's marks stay on the road after the slide has ended, and the next slide lays fresh ones
// beside them instead of joining the two with a streak.
TEST_F(HuellasYPolvoTest, MarksOutliveTheSlideThatLaidThem) {
    SceneObject& car = Scene().CreateObject("Coche");
    SceneObject& derrape = Scene().CreateObject("TrailsAsfalto", &car);
    derrape.SetActive(false);
    auto& huellas = car.AddScript<rally::HuellasNeumaticos>();
    huellas.emisor = &derrape;
    TrailRenderer::Settings s;
    // Longer than the 2.5 s or so that the whole test runs, so no mark fades while points are
    // being counted.
    s.time = 20.0f;
    // At 0.4 m a frame a new point is due every second frame, so a 10 m slide leaves about 12 of
    // them, just above the 10 the checks ask for.
    s.min_vertex_distance = 0.5f;
    for (int k = 0; k < 2; ++k) {
        SceneObject& marca = Scene().CreateObject("Marca" + std::to_string(k), &car);
        huellas.juegos.push_back({&marca.AddComponent<TrailRenderer>(s)});
    }
    host.RunFor(0.02f);
    Drive(car, 10.0f);
    EXPECT_LE(huellas.juegos[0][0]->Points().size() + huellas.juegos[1][0]->Points().size(), 2u)
        << "no marks while the car rolls straight";

    derrape.SetActive(true);
    Drive(car, 10.0f);
    derrape.SetActive(false);
    Drive(car, 20.0f);
    // Starting a slide moves on to the next set before drawing, so the first slide lands in set 1
    // and the second wraps round to set 0.
    const TrailRenderer* primera = huellas.juegos[1][0];
    const size_t puntos = primera->Points().size();
    EXPECT_GT(puntos, 10u) << "the slide's marks are still there 20 m on";
    // The car has gone 20 m since the slide ended; asking for 15 leaves room for where the last
    // point fell.
    EXPECT_LT(primera->Points().back().position.z, car.Position().z - 15.0f)
        << "and they end where the slide ended";

    derrape.SetActive(true);
    Drive(car, 10.0f);
    EXPECT_EQ(primera->Points().size(), puntos) << "the first marks are left alone";
    EXPECT_GT(huellas.juegos[0][0]->Points().size(), 10u) << "the new slide has its own marks";
    // Put back on the road 200 m on while still sliding: no streak joins the two places.
    car.SetPosition(car.Position() + engine::Vec3(200.0f, 0.0f, 0.0f));
    Drive(car, 10.0f);
    for (const auto& juego : huellas.juegos) {
        const auto& puntos_juego = juego[0]->Points();
        for (size_t k = 1; k < puntos_juego.size(); ++k) {
            EXPECT_LT(glm::length(puntos_juego[k].position - puntos_juego[k - 1].position), 8.0f);
        }
    }
}

TEST_F(HuellasYPolvoTest, TheTyresThrowUpWhatTheGroundIsMadeOf) {
    auto& polvo = Scene().CreateObject("Estela").AddScript<rally::PolvoSegunSuperficie>();
    polvo.polvo = &Scene().CreateObject("Polvo");
    polvo.nieve = &Scene().CreateObject("Nieve");
    polvo.barro = &Scene().CreateObject("Barro");
    struct Row {
        TipoSuperficie superficie;
        bool mojado;
        SceneObject* grupo;
    };
    // Rain turns earth to mud but leaves snow as snow, which is why the wet snow row still expects
    // the snow group.
    const Row rows[] = {
        {TipoSuperficie::tierra, false, polvo.polvo},
        {TipoSuperficie::base_tierra, false, polvo.polvo},
        {TipoSuperficie::nieve, false, polvo.nieve},
        {TipoSuperficie::base_nieve, true, polvo.nieve},
        {TipoSuperficie::tierra, true, polvo.barro},
        {TipoSuperficie::base_tierra, true, polvo.barro},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(polvo.GrupoPara(row.superficie, row.mojado), row.grupo)
            << static_cast<int>(row.superficie) << (row.mojado ? " wet" : " dry");
    }
}

TEST_F(HuellasYPolvoTest, AHardKnockThrowsMoreSparksThanALightOne) {
    SceneObject& car = Scene().CreateObject("Coche");
    engine::ParticleSystem::Settings s;
    s.play_on_awake = false;
    // With no steady emission and no play on awake, the only particles are those a hit throws.
    s.rate_over_time = 0.0f;
    s.lifetime = {1.0f, 1.0f};
    auto& chispas = car.AddScript<rally::ChispasImpacto>();
    chispas.chispas =
        &Scene().CreateObject("Chispas", &car).AddComponent<engine::ParticleSystem>(s);
    engine::Impact roce;
    roce.relative_speed = 2.0f;
    chispas.OnImpact(roce);
    EXPECT_EQ(chispas.chispas->ParticleCount(), 0) << "a brush makes no sparks";
    engine::Impact golpe;
    golpe.point = {3.0f, 0.5f, 7.0f};
    golpe.normal = {1.0f, 0.0f, 0.0f};
    golpe.relative_speed = 8.0f;
    chispas.OnImpact(golpe);
    const int pocas = chispas.chispas->ParticleCount();
    EXPECT_GT(pocas, 0);
    EXPECT_NEAR(glm::length(chispas.chispas->Particles().front().position - golpe.point), 0.0f,
                1e-3f)
        << "from where the body struck";
    // No frame has run since the first hit, so its sparks are still counted; subtracting them
    // leaves the second burst alone, which must be the larger.
    golpe.relative_speed = 16.0f;
    chispas.OnImpact(golpe);
    EXPECT_GT(chispas.chispas->ParticleCount() - pocas, pocas);
}

}  // namespace
