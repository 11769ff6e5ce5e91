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
#include "tests/support/NombreImpreso.h"

namespace rally {
namespace {

namespace names = content::track_names;

constexpr const char* kCircuito = "CIRCUITO_RALLYCROSS_0";

// A whole rally-cross race on the first circuit: the scene as the game builds it (its route
// carries the waypoint scripts), and the player's car given to the autopilot.
struct Carrera {
    Categoria categoria;
    int coche;
};

class CircuitoIATest : public ::testing::TestWithParam<Carrera> {
  protected:
    void SetUp() override {
        store = engine::PreferencesStore::Open(":memory:");
        engine::PreferencesStore::SetActive(store.get());
        VariablesGlobales::ReiniciarEstadoEnMemoria();
        Herramientas::cargando_escena = false;
        // The autopilot holds its pedals as pointers of the process-wide input.
        engine::Input::Reset();
        engine::Random::Seed(1);
        VariablesGlobales::categoria_seleccionada = GetParam().categoria;
        VariablesGlobales::coche_seleccionado = GetParam().coche;
        content::RegisterContent(runtime);
        // Under the circuit's own name, so race setup takes the mode from it as in the game.
        runtime.GetLoader().Register(kCircuito, [](engine::Scene& scene) {
            for (const content::RaceSceneEntry& entrada : content::RaceScenes()) {
                if (entrada.name == kCircuito) {
                    entrada.build(scene);
                }
            }
            Autopiloto(scene);
        });
    }
    void TearDown() override { engine::PreferencesStore::SetActive(nullptr); }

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
    static float MitadCarretera() {
        return content::ReadRaceSceneRecord(kCircuito).record.circuit.layout.width / 2.0f +
               kMargenBorde;
    }
    // Share of its race (%) that a computer car may spend off the road; and a lap this many
    // times the field's best counts as a lap gone wrong (a spin, or a checkpoint missed and the
    // lap driven again).
    static constexpr float kFueraMaximoCoche = 5.0f;
    static constexpr float kVueltaLenta = 1.5f;

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_P(CircuitoIATest, CarreraCompletaConElPlayerEnAutopiloto) {
    runtime.GetLoader().Load(kCircuito);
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
    std::printf("%s, car %d: player place %d; best lap %.1f s\n",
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
        if (c > 0) {
            EXPECT_LT(off, kFueraMaximoCoche) << tag << " keeps to the road";
        }
    }
    EXPECT_EQ(vueltas_lentas, 0) << "no lap goes far slower than the field's best";
}

void PrintTo(const Carrera& c, std::ostream* out) {
    *out << TextoCategoria(c.categoria) << "_coche_" << c.coche;
}

INSTANTIATE_TEST_SUITE_P(Categorias, CircuitoIATest,
                         ::testing::Values(Carrera{Categoria::A3, 0}, Carrera{Categoria::A3, 2},
                                           Carrera{Categoria::A3, 4}, Carrera{Categoria::A2, 8},
                                           Carrera{Categoria::A2, 9}, Carrera{Categoria::A2, 13},
                                           Carrera{Categoria::A1, 5}, Carrera{Categoria::A1, 14},
                                           Carrera{Categoria::A1, 16}),
                         rally_test::NombreImpreso());

}  // namespace
}  // namespace rally
