#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/EscenaPruebaCoche.h"
// After the content it uses.
#include "AutopilotSession.h"
#include "engine/core/Scene.h"
#include "game/race/GameLogic.h"
#include "game/replay/GrabadorCarrera.h"
#include "game/replay/PistaGrabada.h"
#include "game/state/VariablesGlobales.h"

namespace {

// The angle between two rotations in degrees, in double precision: a float arc cosine cannot
// tell rotations closer than a few hundredths of a degree apart.
double Grados(const engine::Quat& a, const engine::Quat& b) {
    const engine::Quat d = glm::inverse(a) * b;
    const double seno = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    return 2.0 * std::asin(std::min(seno, 1.0)) * 180.0 / 3.14159265358979;
}

// The autopilot drives the first stage of Finland for half a minute while the recorder runs;
// the recording read back stands where the car stood at every sample.
TEST(GrabacionCarreraTest, AnAutopilotRunReadBackMatchesTheLivePosesAtEverySample) {
    AutopilotSession sesion;
    rally::VariablesGlobales::coche_seleccionado = 0;
    sesion.runtime.GetLoader().Load("RALLY_1_ETAPA_1_FINLANDIA");
    sesion.host.Step();
    engine::Scene& scene = sesion.runtime.ActiveScene();
    auto* grabador = scene.FindScript<rally::GrabadorCarrera>();
    ASSERT_NE(grabador, nullptr);
    ASSERT_EQ(grabador->Coches(), 1);

    std::vector<rally::MuestraCoche> vivas;
    constexpr float kSegundos = 30.0f;
    while (grabador->TiempoCarrera() < kSegundos && sesion.runtime.GetClock().Time() < 60.0f) {
        sesion.host.Step();
        const int muestras = grabador->Pista(0).Muestras();
        ASSERT_LE(muestras - static_cast<int>(vivas.size()), 1) << "two samples in one frame";
        if (muestras > static_cast<int>(vivas.size())) {
            vivas.push_back(grabador->UltimaMuestra(0));
        }
    }
    ASSERT_GE(vivas.size(), static_cast<std::size_t>(kSegundos * rally::PistaGrabada::kHercios));
    EXPECT_GT(glm::length(vivas.back().posicion - vivas.front().posicion), 200.0f)
        << "the car hardly moved";

    const rally::PistaGrabada& pista = grabador->Pista(0);
    const auto leidas = rally::PistaGrabada::Decodificar(pista.Bytes(), pista.Muestras());
    ASSERT_TRUE(leidas.has_value());
    ASSERT_EQ(leidas->size(), vivas.size());
    for (std::size_t i = 0; i < vivas.size(); ++i) {
        ASSERT_LT(glm::length((*leidas)[i].posicion - vivas[i].posicion), 0.01f) << "sample " << i;
        ASSERT_LT(Grados((*leidas)[i].rotacion, vivas[i].rotacion), 0.1) << "sample " << i;
    }
    // Three minutes at this rate fit in 64 KB.
    const double bytes_en_3_minutos =
        static_cast<double>(pista.Bytes().size()) * 180.0 / grabador->TiempoCarrera();
    EXPECT_LT(bytes_en_3_minutos, 64.0 * 1024.0);
    RecordProperty("bytes_per_3_minutes", static_cast<int>(bytes_en_3_minutos));
}

// In rally-cross every car of the field is recorded, each stream readable to its last sample.
TEST(GrabacionCarreraTest, ARallyCrossRaceRecordsAllTenCars) {
    AutopilotSession sesion;
    rally::VariablesGlobales::coche_seleccionado = 0;
    rally::VariablesGlobales::modo_juego = rally::ModoJuego::rally_cross;
    sesion.runtime.GetLoader().Load(rally::VariablesGlobales::NombreEscenaCircuitoRallyCross(1));
    sesion.host.Step();
    auto* grabador = sesion.runtime.ActiveScene().FindScript<rally::GrabadorCarrera>();
    ASSERT_NE(grabador, nullptr);
    ASSERT_EQ(grabador->Coches(), 10);
    sesion.host.RunUntil([&] { return grabador->TiempoCarrera() > 8.0; }, 40.0f);
    for (int c = 0; c < grabador->Coches(); ++c) {
        const rally::PistaGrabada& pista = grabador->Pista(c);
        EXPECT_GE(pista.Muestras(), 8 * 30) << "car " << c;
        const auto leidas = rally::PistaGrabada::Decodificar(pista.Bytes(), pista.Muestras());
        ASSERT_TRUE(leidas.has_value()) << "car " << c;
        EXPECT_LT(glm::length(leidas->back().posicion - grabador->UltimaMuestra(c).posicion), 0.01f)
            << "car " << c;
        EXPECT_GT(glm::length(leidas->back().posicion - leidas->front().posicion), 20.0f)
            << "car " << c << " did not move";
    }
    rally::VariablesGlobales::modo_juego = rally::ModoJuego::campeonato;
}

}  // namespace
