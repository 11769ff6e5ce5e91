#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/copiloto/CopilotoCarrera.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferencesStore.h"
#include "game/copiloto/Copiloto.h"
#include "game/copiloto/FraseCopiloto.h"
#include "game/copiloto/VozCopiloto.h"
#include "game/race/GameLogic.h"
#include "game/shell/Herramientas.h"
#include "game/state/VariablesGlobales.h"

namespace {

// Corsica's second stage, the shortest, driven by the autopilot on its co-driver's calls alone.
class CopilotoEtapaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PreferencesStore::SetActive(store.get());
        engine::Input::Reset();
        rally::VariablesGlobales::ReiniciarEstadoEnMemoria();
        rally::Herramientas::cargando_escena = false;
        rally::VariablesGlobales::coche_seleccionado = 0;
        content::RegisterContent(runtime);
        runtime.GetLoader().Load("RALLY_4_ETAPA_2_CORCEGA");
        host.Step();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::PreferencesStore::SetActive(nullptr);
    }

    std::unique_ptr<engine::PreferencesStore> store = engine::PreferencesStore::Open(":memory:");
    engine::Runtime runtime;
    engine::HeadlessHost host{runtime, 0.02f};
};

TEST_F(CopilotoEtapaTest, OnTheCallsAloneTheCarFinishesAndEveryCallIsSaidInOrderAndInTime) {
    engine::Scene& scene = runtime.ActiveScene();
    ASSERT_TRUE(content::CopilotoCarrera::ConducirConNotas(scene));
    auto* logica = scene.FindScript<rally::GameLogic>();
    const auto* copiloto = scene.FindScript<rally::Copiloto>();
    const auto* voz = scene.FindScript<rally::VozCopiloto>();
    host.RunUntil([&] { return logica->final_carrera; }, 200.0f);
    ASSERT_TRUE(logica->final_carrera) << "the car did not reach the finish";

    // Every call given, at least 2 s before the car reached it.
    ASSERT_GT(copiloto->Avisos().size(), 10u);
    for (const rally::Copiloto::Aviso& aviso : copiloto->Avisos()) {
        ASSERT_GE(aviso.llegada, 0.0f) << "call " << aviso.nota;
        EXPECT_GE(aviso.llegada - aviso.inicio_voz, 2.0f) << "call " << aviso.nota;
    }
    // The voice played the calls' words in the notes' order, one call after the other.
    std::vector<std::string_view> esperadas;
    for (const rally::Copiloto::Aviso& aviso : copiloto->Avisos()) {
        const auto palabras =
            rally::FraseCopiloto::Palabras(copiloto->notas[static_cast<size_t>(aviso.nota)]);
        esperadas.insert(esperadas.end(), palabras.begin(), palabras.end());
    }
    std::vector<std::string_view> dichas;
    const auto& frases = voz->Historial();
    for (size_t i = 0; i < frases.size(); ++i) {
        dichas.insert(dichas.end(), frases[i].palabras.begin(), frases[i].palabras.end());
        EXPECT_GT(frases[i].duracion, 0.2f) << "phrase " << i << " has its clips";
        if (i > 0) {
            EXPECT_GE(frases[i].inicio, frases[i - 1].inicio + frases[i - 1].duracion - 1e-3f)
                << "phrase " << i << " starts before the one before it ends";
        }
    }
    EXPECT_EQ(dichas, esperadas);
}

// The joined sound of a call is its word clips end to end, with nothing between them.
TEST_F(CopilotoEtapaTest, ACallsWordsAreJoinedWithoutGaps) {
    auto* voz = runtime.ActiveScene().FindScript<rally::VozCopiloto>();
    ASSERT_NE(voz, nullptr);
    const std::vector<std::string_view> frase{"tres", "izquierda", "d100"};
    const auto unida = voz->Unir(frase);
    ASSERT_NE(unida, nullptr);
    size_t muestras = 0;
    for (const std::string_view palabra : frase) {
        const auto clip = runtime.GetAssets().LoadShared<engine::AudioClip>(
            rally::VozCopiloto::Ruta("es", palabra));
        ASSERT_NE(clip, nullptr) << palabra;
        EXPECT_EQ(std::vector<int16_t>(unida->Samples().begin() + static_cast<long>(muestras),
                                       unida->Samples().begin() +
                                           static_cast<long>(muestras + clip->Samples().size())),
                  clip->Samples())
            << palabra;
        muestras += clip->Samples().size();
    }
    EXPECT_EQ(unida->Samples().size(), muestras);
    EXPECT_NEAR(voz->Duracion(frase), unida->Length(), 1e-3f);
}

}  // namespace
