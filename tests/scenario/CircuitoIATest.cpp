#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ranges>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/RaceSceneBuilder.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/TrackInfo.h"
#include "content/track/TrackNames.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/ai/ControlCocheIA.h"
#include "game/controls/PilotoAutomatico.h"
#include "game/names/Nombres.h"
#include "game/race/GameLogic.h"
#include "game/race/GestionarSalida.h"
#include "game/shell/Herramientas.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"
#include "tests/support/EstadoLimpio.h"
#include "tests/support/NombreImpreso.h"

namespace rally {
namespace {

namespace names = content::track_names;

// A whole rally-cross race: the circuit's scene as the game builds it (its route carries the
// waypoint scripts), and the player's car of the category given to the autopilot.
struct Carrera {
    int circuito;
    Categoria categoria;
    int coche;

    std::string Escena() const {
        return VariablesGlobales::NombreEscenaCircuitoRallyCross(circuito);
    }
};

class CircuitoIATest : public rally_test::JuegoTestConParametro<Carrera> {
  protected:
    void SetUp() override {
        VariablesGlobales::categoria_seleccionada = GetParam().categoria;
        VariablesGlobales::coche_seleccionado = GetParam().coche;
        content::RegisterContent(runtime);
        // Under the circuit's own name, so race setup takes the mode from it as in the game.
        const std::string circuito = GetParam().Escena();
        runtime.GetLoader().Register(circuito, [circuito](engine::Scene& scene) {
            for (const content::RaceSceneEntry& entrada : content::RaceScenes()) {
                if (entrada.name == circuito) {
                    entrada.build(scene);
                }
            }
            Autopiloto(scene);
        });
    }

    static void Autopiloto(engine::Scene& scene) {
        const auto* pista = scene.Find(names::kTrack)->GetComponent<content::TrackInfo>();
        auto& piloto = scene.Find(rally::nombres::kGameLogic)->AddScript<PilotoAutomatico>();
        for (const auto& muestra : pista->Road().Samples()) {
            piloto.linea_central.push_back(muestra.position);
        }
        piloto.circuito_cerrado = true;
    }

    static int Contador(int coche) { return GameLogic::array_variables_contador[coche]; }
    static constexpr int kPorVuelta = GameLogic::kContadorMeta / 3;
    // A car is off the road once its centre is beyond the edge by a little more than a tyre.
    static constexpr float kMargenBorde = 0.3f;
    float MitadCarretera() const {
        return content::ReadRaceSceneRecord(GetParam().Escena()).record.circuit.layout.width /
                   2.0f +
               kMargenBorde;
    }
    // Share of its race (%) that a computer car may spend off the road; and a lap this many
    // times the field's best counts as a lap gone wrong (a spin, or a checkpoint missed and the
    // lap driven again).
    static constexpr float kFueraMaximoCoche = 5.0f;
    static constexpr float kVueltaLenta = 1.5f;
    // Standing below 1 m/s this long is being stuck, not braking or turning round.
    static constexpr float kParadoMaximo = 10.0f;
    static constexpr float kFrame = 0.02f;

    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, kFrame};
};

TEST_P(CircuitoIATest, CarreraCompletaConElPlayerEnAutopiloto) {
    runtime.GetLoader().Load(GetParam().Escena());
    host.Step();
    engine::Scene& scene = runtime.ActiveScene();
    GameLogic* logica = scene.FindScript<GameLogic>();
    GestionarSalida* salida = scene.FindScript<GestionarSalida>();
    ASSERT_NE(logica, nullptr);
    ASSERT_NE(salida, nullptr);
    std::vector<ControlCocheIA*> cars = scene.FindAllScripts<ControlCocheIA>();
    ASSERT_EQ(cars.size(), 9u);
    // Counter c is the player's for 0, computer car c - 1's otherwise.
    std::vector<engine::SceneObject*> coches(GameLogic::kNumeroContadores, nullptr);
    coches[0] = scene.FindWithTag(rally::nombres::kTagPlayer);
    for (ControlCocheIA* ia : cars) {
        ASSERT_NE(ia->active_waypoint, nullptr) << ia->Object().Tag();
        for (int c = 1; c < GameLogic::kNumeroContadores; ++c) {
            if (ia->Object().Tag() == rally::nombres::TagCoche(c)) {
                coches[static_cast<size_t>(c)] = &ia->Object();
            }
        }
    }
    const content::RoadSpline& carretera =
        scene.Find(names::kTrack)->GetComponent<content::TrackInfo>()->Road();
    const float mitad_carretera = MitadCarretera();

    // The checkpoint passes (lap ends every third) and the frames off the road of each car.
    std::vector<std::vector<float>> pasos(GameLogic::kNumeroContadores);
    std::vector<int> fuera(GameLogic::kNumeroContadores, 0);
    std::vector<int> corriendo(GameLogic::kNumeroContadores, 0);
    // How long each car has stood still, and the longest it did, while racing.
    std::vector<float> parado(GameLogic::kNumeroContadores, 0.0f);
    std::vector<float> parado_maximo(GameLogic::kNumeroContadores, 0.0f);
    std::vector<engine::Vec3> antes(GameLogic::kNumeroContadores);
    bool fin_visto = false;
    int posicion_final = -1;

    auto terminado = [&](int c) {
        return static_cast<int>(pasos[static_cast<size_t>(c)].size()) >= GameLogic::kContadorMeta;
    };
    for (int frame = 0; frame < 50 * 420; ++frame) {
        host.Step();
        const float t = runtime.GetClock().Time();
        for (int c = 0; c < GameLogic::kNumeroContadores; ++c) {
            auto& p = pasos[static_cast<size_t>(c)];
            while (static_cast<int>(p.size()) < Contador(c)) {
                p.push_back(t);
            }
            if (coches[c] != nullptr) {
                const engine::Vec3 aqui = coches[c]->Position();
                const bool quieto = salida->GetSalidaPermitida() && !terminado(c) &&
                                    glm::length(aqui - antes[c]) < kFrame;
                parado[c] = quieto ? parado[c] + kFrame : 0.0f;
                parado_maximo[c] = std::max(parado_maximo[c], parado[c]);
                antes[c] = aqui;
            }
            // Where each car is, ten times a second.
            if (frame % 5 == 0 && salida->GetSalidaPermitida() && !terminado(c) &&
                coches[c] != nullptr) {
                const auto& m = carretera.Samples()[static_cast<size_t>(
                    carretera.NearestSample(coches[c]->Position()))];
                const float lado = std::abs(glm::dot(coches[c]->Position() - m.position, m.right));
                ++corriendo[c];
                fuera[c] += lado > mitad_carretera ? 1 : 0;
            }
        }
        if (logica->GetFinalCarrera() && !fin_visto) {
            fin_visto = true;
            EXPECT_EQ(Contador(0), GameLogic::kContadorMeta) << "the race ends at the ninth";
            posicion_final = logica->GetPosicion();
            // The field drives on to its own finish: the hand-over to the result waits.
            Herramientas::cargando_escena = true;
        }
        if (fin_visto &&
            std::ranges::all_of(std::views::iota(0, GameLogic::kNumeroContadores), terminado)) {
            break;
        }
    }
    ASSERT_TRUE(fin_visto) << "the player finishes";
    EXPECT_EQ(VariablesGlobales::posicion_player_rally_cross, posicion_final);
    EXPECT_GE(posicion_final + 1, 2) << "the autopilot does not run away with the race";
    EXPECT_LE(posicion_final + 1, 8) << "nor trail behind the field";

    const float salida_t = 11.0f;
    std::vector<std::vector<float>> vueltas(GameLogic::kNumeroContadores);
    float mejor = 1e9f;
    for (int c = 0; c < GameLogic::kNumeroContadores; ++c) {
        const auto& p = pasos[static_cast<size_t>(c)];
        float desde = salida_t;
        for (size_t k = kPorVuelta - 1; k < p.size(); k += kPorVuelta) {
            vueltas[static_cast<size_t>(c)].push_back(p[k] - desde);
            desde = p[k];
        }
        for (float v : vueltas[static_cast<size_t>(c)]) {
            mejor = std::min(mejor, v);
        }
    }
    std::printf("%s %s, car %d: player place %d; best lap %.1f s\n", GetParam().Escena().c_str(),
                TextoCategoria(GetParam().categoria), GetParam().coche, posicion_final + 1, mejor);
    int vueltas_lentas = 0;
    for (int c = 0; c < GameLogic::kNumeroContadores; ++c) {
        const std::string tag = rally::nombres::TagCoche(c);
        const float off =
            100.0f * static_cast<float>(fuera[c]) / static_cast<float>(std::max(1, corriendo[c]));
        std::printf("  %-12s laps", tag.c_str());
        for (float v : vueltas[static_cast<size_t>(c)]) {
            std::printf(" %6.1f", v);
            vueltas_lentas += v > kVueltaLenta * mejor ? 1 : 0;
        }
        std::printf("   off the road %4.1f %%\n", off);
        EXPECT_TRUE(terminado(c)) << tag << " passes its nine checkpoints";
        EXPECT_LE(parado_maximo[c], kParadoMaximo) << tag << " never stands stuck";
        if (c > 0) {
            EXPECT_LT(off, kFueraMaximoCoche) << tag << " keeps to the road";
        }
    }
    EXPECT_EQ(vueltas_lentas, 0) << "no lap goes far slower than the field's best";
}

void PrintTo(const Carrera& c, std::ostream* out) {
    *out << c.Escena() << "_" << TextoCategoria(c.categoria) << "_coche_" << c.coche;
}

// Every circuit in turn, in a category's car without upgrades as the stages are calibrated; and
// on the first circuit every category in the cars that differ most. The benchmark
// BM_CampoCircuito races every circuit in every category.
INSTANTIATE_TEST_SUITE_P(
    Circuitos, CircuitoIATest,
    ::testing::Values(
        Carrera{0, Categoria::A3, 0}, Carrera{1, Categoria::A2, 8}, Carrera{2, Categoria::A1, 5},
        Carrera{3, Categoria::A3, 0}, Carrera{4, Categoria::A2, 8}, Carrera{5, Categoria::A1, 5},
        Carrera{6, Categoria::A3, 0}, Carrera{7, Categoria::A2, 8}, Carrera{8, Categoria::A1, 5},
        Carrera{9, Categoria::A2, 8}, Carrera{10, Categoria::A3, 0}, Carrera{0, Categoria::A3, 2},
        Carrera{0, Categoria::A3, 4}, Carrera{0, Categoria::A2, 8}, Carrera{0, Categoria::A2, 9},
        Carrera{0, Categoria::A2, 13}, Carrera{0, Categoria::A1, 5}, Carrera{0, Categoria::A1, 14},
        Carrera{0, Categoria::A1, 16}),
    rally_test::NombreImpreso());

}  // namespace
}  // namespace rally
