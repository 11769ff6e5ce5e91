#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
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
#include "game/race/GameLogic.h"
#include "game/shell/Herramientas.h"
#include "game/state/Enumeraciones.h"
#include "game/state/VariablesGlobales.h"

namespace rally {
namespace {

namespace names = content::track_names;

constexpr const char* kCircuito = "CIRCUITO_RALLYCROSS_0";

// A whole rally-cross race on the first circuit: the scene as the game builds it (its route
// carries the waypoint scripts), and the player's car given to the autopilot.
struct Carrera {
    Categoria categoria;
    int semilla;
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
        engine::Random::Seed(static_cast<std::uint64_t>(GetParam().semilla));
        VariablesGlobales::categoria_seleccionada = GetParam().categoria;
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
        auto& piloto = scene.Find(GameLogic::kNombreObjeto)->AddScript<PilotoAutomatico>();
        for (const auto& muestra : pista->Road().Samples()) {
            piloto.linea_central.push_back(muestra.position);
        }
        piloto.circuito_cerrado = true;
    }

    static int Contador(int coche) { return GameLogic::array_variables_contador[coche]; }

    std::unique_ptr<engine::PreferencesStore> store;
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_P(CircuitoIATest, CarreraCompletaConElPlayerEnAutopiloto) {
    runtime.GetLoader().Load(kCircuito);
    host.Step();
    GameLogic* logica = runtime.ActiveScene().FindScript<GameLogic>();
    ASSERT_NE(logica, nullptr);
    std::vector<ControlCocheIA*> cars = runtime.ActiveScene().FindAllScripts<ControlCocheIA>();
    ASSERT_EQ(cars.size(), 9u);
    for (const ControlCocheIA* ia : cars) {
        ASSERT_NE(ia->active_waypoint, nullptr) << ia->Object().Tag();
    }

    std::vector<float> llegada(GameLogic::kNumeroContadores, 0.0f);
    bool fin_visto = false;
    int posicion_final = -1;
    for (int frame = 0; frame < 50 * 420; ++frame) {
        host.Step();
        const float t = frame * 0.02f;
        for (int c = 0; c < GameLogic::kNumeroContadores; ++c) {
            if (llegada[c] == 0.0f && Contador(c) >= GameLogic::kContadorMeta) {
                llegada[c] = t;
            }
        }
        if (logica->GetFinalCarrera() && !fin_visto) {
            fin_visto = true;
            EXPECT_EQ(Contador(0), GameLogic::kContadorMeta) << "the race ends at the ninth";
            posicion_final = logica->GetPosicion();
            // The field drives on to its own finish: the hand-over to the result waits.
            Herramientas::cargando_escena = true;
        }
        if (fin_visto && std::ranges::all_of(llegada, [](float l) { return l > 0.0f; })) {
            break;
        }
    }
    std::printf("%s, seed %d: player %s, place %d\n", TextoCategoria(GetParam().categoria),
                GetParam().semilla, llegada[0] > 0 ? std::to_string(llegada[0]).c_str() : "-",
                posicion_final + 1);
    for (int c = 1; c < GameLogic::kNumeroContadores; ++c) {
        std::printf("  Player_IA_%d: %.1f s (checkpoints %d)\n", c - 1, llegada[c], Contador(c));
    }
    ASSERT_TRUE(fin_visto) << "the player finishes";
    EXPECT_EQ(VariablesGlobales::posicion_player_rally_cross, posicion_final);
    for (int c = 1; c < GameLogic::kNumeroContadores; ++c) {
        EXPECT_GT(llegada[c], 0.0f) << "Player_IA_" << c - 1 << " passes its nine checkpoints";
    }
}

INSTANTIATE_TEST_SUITE_P(Categorias, CircuitoIATest,
                         ::testing::Values(Carrera{Categoria::A3, 1}, Carrera{Categoria::A2, 2},
                                           Carrera{Categoria::A1, 3}));

}  // namespace
}  // namespace rally
